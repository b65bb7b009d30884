#include "mattes/mask_ranges.hpp"

#include <gtest/gtest.h>

#include "links/layer_link_lists.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

const PlanFrame kFrame{1920, 1080, 30};

Json matte() {
  return json(
      R"({"id":"m","type":"shape","in":100,"out":160,"transform":{"opacity":{"keys":[{"f":110,"v":[0]},{"f":130,"v":[100]}]}}})");
}

TEST(MaskRanges, OutcomesByCoverage) {
  PlanBuild build;
  EXPECT_FALSE(build_mask_ranges(kFrame, build, "m", matte(), "ALPHA", {}).has_value());
  EXPECT_FALSE(build_mask_ranges(kFrame, build, "m", matte(), "ALPHA", {{70, 90}, {-9, 0}}).has_value());
  EXPECT_EQ(build.report.size(), 2u);
  EXPECT_EQ(build.report[0], "m: mask covers its target over no frames of its own life: left out");
  EXPECT_TRUE(strict_equal(*build_mask_ranges(kFrame, build, "m", matte(), "ALPHA", {{5, 6}, {-5, 70}}), matte()));
  EXPECT_EQ(build.report.size(), 2u);

  const Json single = *build_mask_ranges(kFrame, build, "m", matte(), "ALPHA_INVERTED", {{2.5, 7.25}});
  EXPECT_EQ(num(single["in"]), 102.5);
  EXPECT_EQ(build.report[2],
            "m: mask covers its target only over 1 range(s) of its own time (frames 2.5-7.25): the matte layer is cut "
            "to them");
  EXPECT_TRUE(build.precomps.empty());
}

TEST(MaskRanges, PrecompRunsOnItsOwnClockWithUniqueIds) {
  PlanBuild build;
  const Json layer = *build_mask_ranges(kFrame, build, "m", matte(), "ALPHA", {{10, 20}});
  EXPECT_EQ(
      compact_json_text(layer),
      R"({"id":"m ranges","type":"precomp","precomp":"m ranges","in":100.0,"out":160.0,"anchor":[960.0,540.0],)"
      R"("transform":{"position_x":{"value":960.0},"position_y":{"value":540.0},"scale":{"value":[100,100,100]}}})");
  const Json& precomp = build.precomps[0];
  EXPECT_EQ(num(precomp["duration_frames"]), 60.0);
  const Json& layers = precomp["layers"];
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0]["id"], "m gap 0");
  EXPECT_EQ(num(layers[0]["out"]), 10.0);
  EXPECT_EQ(layers[1]["id"], "m range 1");
  EXPECT_EQ(num(layers[1]["in"]), 10.0);
  EXPECT_EQ(num(layers[1]["transform"]["opacity"]["keys"][0]["f"]), 10.0);  // keys on the precomp's clock
  EXPECT_EQ(layers[2]["id"], "m gap 20");
  EXPECT_EQ(num(layers[2]["out"]), 60.0);
  EXPECT_NE(build.report[0].get<std::string>().find("frames 10-20): the matte layer is cut to them, in a precomp"),
            std::string::npos);

  PlanBuild inverted;
  (void)build_mask_ranges(kFrame, inverted, "m", matte(), "LUMA_INVERTED", {{30, 40}, {5, 10}});
  const Json& two = inverted.precomps[0]["layers"];
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0]["id"], two[1]["id"]);

  PlanBuild unsorted;
  (void)build_mask_ranges(kFrame, unsorted, "m", matte(), "ALPHA", {{30, 40}, {5, 10}});
  std::vector<std::string> ids;
  for (const Json& l : unsorted.precomps[0]["layers"]) ids.push_back(l["id"].get<std::string>());
  EXPECT_EQ(ids, (std::vector<std::string>{"m gap 0", "m range 1", "m range 2", "m gap 10"}));
}

TEST(LayerLinkLists, SendersStampsAndWireLinks) {
  const std::vector<ParamLink> links{{"angle", "blend", "clip_2"},
                                     {"blend", "angle", "clip_1"},
                                     {"fx_1.size", "angle", "clip_2"},
                                     {"fxsize", "angle", {}}};
  EXPECT_EQ(collect_link_senders(links), (std::vector<std::string>{"clip_2", "clip_1", "clip_2"}));
  EXPECT_EQ(compact_json_text(*cross_from_stamps(links)), R"(["lt:clip_1","lt:clip_2"])");
  EXPECT_FALSE(cross_from_stamps({links[3]}).has_value());
  EXPECT_EQ(missing_link_senders(links, {"clip_1"}), (std::vector<std::string>{"clip_2", "clip_2"}));
  std::map<std::string, CompLayerFacts, std::less<>> table{{"clip_1", {}}};
  const auto wired = collect_layer_links({&links[0], &links[1], &links[2], &links[3]}, table);
  ASSERT_EQ(wired.size(), 3u);
  EXPECT_EQ(wired[0].sender, nullptr);
  EXPECT_NE(wired[1].sender, nullptr);
  EXPECT_EQ(wired[2].link->to, "fxsize");
}

}  // namespace
}  // namespace lt::ae
