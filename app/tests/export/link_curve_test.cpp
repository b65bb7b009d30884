// A link baked into points: the source read at each frame, mapped, input order kept.
#include <gtest/gtest.h>

#include "lt/app/export/link_curve.hpp"

namespace lt::app {
namespace {

engine::ClipModel clip_with(const char* properties) {
  return engine::read_clip_model(Json::parse(std::string(R"({"id":"c","objectType":"shape","duration":50,"properties":)") +
                                             properties + "}"));
}

TEST(LinkCurve, ReadingsAreMappedAndFramesWithoutANumberSkipped) {
  const auto clip = clip_with(R"({"opacity":{"keyframes":[{"frame":0,"value":5},{"frame":20,"value":5}]},
                                 "pos":{"static":[3,4]},"label":{"static":"x"}})");
  const std::vector<double> frames{12, 3};
  EXPECT_EQ(sample_link_curve(frames, clip, "opacity", 2, 10),
            (std::vector<std::pair<double, double>>{{12, 20}, {3, 20}}));
  EXPECT_EQ(sample_link_curve(frames, clip, "pos.y", 1, 0), (std::vector<std::pair<double, double>>{{12, 4}, {3, 4}}));
  EXPECT_TRUE(sample_link_curve(frames, clip, "label", 1, 0).empty());
  EXPECT_TRUE(sample_link_curve(frames, clip, "missing", 1, 0).empty());
}

}  // namespace
}  // namespace lt::app
