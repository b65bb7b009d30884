#include "lt/fusion/object_preparation.hpp"

#include <gtest/gtest.h>

namespace lt::fusion {
namespace {

Json prepare(const char* objects, int64_t trim_start, std::vector<std::string>* warnings = nullptr) {
  std::vector<std::string> sink;
  return prepare_scene_objects(Json::parse(objects), 0, trim_start, warnings ? *warnings : sink);
}

TEST(PrepareSceneObjects, GatesAndKeyFramesInTheCompiledRange) {
  const Json trimmed =
      prepare(R"([{"start_frame":30,"duration_frames":10.9,"size_keyframes":[{"frame":0,"value":1}]}])", 10);
  EXPECT_EQ(trimmed[0]["_gate_start"], 20);
  EXPECT_EQ(trimmed[0]["_gate_end"], 30);
  EXPECT_EQ(trimmed[0]["size_keyframes"][0]["frame"], 20.0);
  EXPECT_FALSE(trimmed[0].contains("start_frame"));

  const Json offset = prepare(R"([{"start_frame":30,"source_in":5,"angle_keyframes":[{"frame":5,"value":1}]}])", 0);
  EXPECT_EQ(offset[0]["_gate_start"], 30);
  EXPECT_EQ(offset[0]["angle_keyframes"][0]["frame"], 30.0);
  EXPECT_TRUE(offset[0]["_gate_end"].is_null());
  EXPECT_FALSE(offset[0].contains("source_in"));

  const struct {
    const char* start;
    int64_t gate;
  } rounding[] = {{"12.5", 13}, {"12.4", 12}, {"-2.5", -3}, {"\"9\"", 0}};
  for (const auto& c : rounding) {
    const Json out = prepare((std::string(R"([{"start_frame":)") + c.start + "}]").c_str(), 0);
    EXPECT_EQ(out[0]["_gate_start"], c.gate) << c.start;
  }
  EXPECT_TRUE(prepare(R"([{"duration_frames":"5"}])", 0)[0]["_gate_end"].is_null());
  EXPECT_EQ(prepare(R"([{"kind":"null"},5,{"kind":"text"}])", 0).size(), 2u);
}

TEST(PrepareSceneObjects, GroupChildrenTakeTheGroupOffset) {
  const Json out = prepare(
      R"([{"kind":"group","start_frame":100,"source_in":10,
           "children":[{"start_frame":5,"source_in":2,"size_keyframes":[{"frame":2,"value":1}]}]},{"kind":"group"}])",
      0);
  EXPECT_EQ(out[0]["children"][0]["_gate_start"], 95);
  EXPECT_EQ(out[0]["children"][0]["size_keyframes"][0]["frame"], 95.0);
  EXPECT_TRUE(strict_equal(out[1]["children"], Json::array()));
}

TEST(PrepareSceneObjects, NestedKeyListsAndStagger) {
  const Json out = prepare(R"([{"start_frame":10,
      "node_graph":{"nodes":[{"paramKeyframes":{"amount":[{"frame":0,"value":1}]}},{"paramKeyframes":[{"frame":0}]}]},
      "fill_color_keyframes":[{"frame":1,"value":[1,0,0]}],
      "stagger":{"followers":[{"points":{"p":{"x":0.5,"y":[{"frame":0,"value":1},{"frame":4,"value":2}]}}}]}}])",
                           0);
  EXPECT_EQ(out[0]["node_graph"]["nodes"][0]["paramKeyframes"]["amount"][0]["frame"], 10.0);
  EXPECT_EQ(out[0]["node_graph"]["nodes"][1]["paramKeyframes"][0]["frame"], 0);
  EXPECT_EQ(out[0]["fill_color_keyframes"][0]["frame"], 11.0);
  const Json& point = out[0]["stagger"]["followers"][0]["points"]["p"];
  EXPECT_EQ(point["x"], 0.5);
  EXPECT_EQ(point["y"][1]["frame"], 14.0);
  EXPECT_TRUE(point["y"][0].contains("rh"));
}

TEST(PrepareSceneObjects, ARefusedKeyListIsReportedAndNeverKept) {
  std::vector<std::string> warnings;
  const Json source = Json::parse(R"([{"angle_keyframes":[{"frame":12,"value":0},{"frame":12.0,"value":1}],
                                       "size_keyframes":[{"frame":0,"value":1,"easing":"Linear"}]}])");
  const Json before = source;
  const Json out = prepare_scene_objects(source, 0, 0, warnings);
  EXPECT_EQ(warnings, std::vector<std::string>{"angle_keyframes: Two keyframes land on frame 12."});
  EXPECT_FALSE(out[0].contains("angle_keyframes"));
  EXPECT_FALSE(out[0]["size_keyframes"][0].contains("easing"));
  EXPECT_TRUE(strict_equal(source, before));
}

}  // namespace
}  // namespace lt::fusion
