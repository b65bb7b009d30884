#include <gtest/gtest.h>

#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/scene.hpp"
#include "stand_in_emitters.hpp"

namespace lt::fusion {
namespace {

SceneResult walk(const char* objects, FusionWarnings& warnings, const std::string& prefix = "") {
  static const testing::StandInSources emitters;
  return build_fusion_scene(Json::parse(objects), FusionCompileSettings{}, prefix, SceneContext{emitters, warnings});
}

TEST(SceneWalk, ObjectsMergeInStackingOrder) {
  FusionWarnings warnings;
  const auto scene =
      walk(R"([{"_gate_start":0},{"kind":"null","_gate_start":0},{"_gate_start":0,"apply_mode":"screen"}])", warnings);
  ASSERT_TRUE(scene.has_value());
  EXPECT_EQ(scene->output, "Merge3");
  const std::string& text = scene->text;
  EXPECT_LT(text.find("\t\tBackground = Background"), text.find("Obj1Text = "));
  EXPECT_LT(text.find("Obj1Text = "), text.find("Merge1 = Merge"));
  EXPECT_LT(text.find("Obj2Null = "), text.find("Merge3 = Merge"));
  EXPECT_EQ(text.find("Merge2"), std::string::npos);
  EXPECT_NE(text.find("ApplyMode = Input { Value = FuID { \"Screen\" }, },"), std::string::npos);
  EXPECT_TRUE(warnings.empty());
}

TEST(SceneWalk, Failures) {
  FusionWarnings warnings;
  const auto error_text = [&](const char* objects) {
    const auto scene = walk(objects, warnings);
    return scene ? std::string("built") : scene_error_text(scene.error());
  };
  EXPECT_EQ(error_text("[]"), "the scene needs at least one object");
  EXPECT_EQ(error_text(R"([{"kind":"text"}])"),
            "not ported yet: an unprepared object (prepare::prepare_scene_objects was skipped)");
  EXPECT_EQ(error_text(R"([{"kind":"Video","_gate_start":0}])"),
            "not ported yet: _scene_object_tools for kind \"Video\"");
  EXPECT_EQ(error_text(R"([{"kind":"a\"b\\c\td\u0001","_gate_start":0}])"),
            "not ported yet: _scene_object_tools for kind \"a\\\"b\\\\c\\td\\u{1}\"");
  EXPECT_EQ(error_text(R"([{"kind":"null","_gate_start":0}])"), "built");
  EXPECT_EQ(walk(R"([{"kind":"null","_gate_start":0}])", warnings)->output, "Background");
}

TEST(SceneWalk, GatedObjectsAndPrefixedNames) {
  FusionWarnings warnings;
  const auto scene =
      walk(R"([{"_gate_start":0},{"_gate_start":0},{"_gate_start":10,"_gate_end":20}])", warnings, "Obj3g");
  ASSERT_TRUE(scene.has_value());
  EXPECT_EQ(scene->output, "Obj3gMerge3");
  EXPECT_NE(scene->text.find("ObjObj3g3Text = "), std::string::npos);
  EXPECT_NE(scene->text.find("\t\tObj3gGate3 = Merge {"), std::string::npos);
  EXPECT_NE(
      scene->text.find("\t\t\t\t[9] = { 0 },\n\t\t\t\t[10] = { 1 },\n\t\t\t\t[19] = { 1 },\n\t\t\t\t[20] = { 0 }\n"),
      std::string::npos);
}

TEST(SceneWalk, EffectGraphsStandBetweenTheSourceAndTheTransform) {
  FusionWarnings warnings;
  const auto scene = walk(
      R"([{"id":"clip_1","_gate_start":0,"node_graph":{"nodes":[{"id":"b","type":"blur"}],
          "connections":[{"from":"source","to":"b"}]}}])",
      warnings);
  ASSERT_TRUE(scene.has_value());
  EXPECT_TRUE(warnings.empty());
  EXPECT_NE(scene->text.find("\t\tObj1Nd0Blur = Blur {\n\t\t\tInputs = {\n\t\t\t\tInput = Input {\n"
                             "\t\t\t\t\tSourceOp = \"Obj1Text\","),
            std::string::npos);
  const size_t xform = scene->text.find("Obj1Xform = Transform {");
  ASSERT_NE(xform, std::string::npos);
  EXPECT_NE(scene->text.find("SourceOp = \"Obj1Nd0Blur\",", xform), std::string::npos);
  // An empty graph writes nothing and the object goes on as it was.
  const auto empty = walk(R"([{"id":"clip_1","_gate_start":0,"node_graph":{"nodes":[]}}])", warnings);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->text.find("Nd0"), std::string::npos);
}

TEST(MergeTools, ModesOperatorsAndBlendSplines) {
  FusionWarnings warnings;
  EXPECT_TRUE(write_merge_mode_inputs(std::string("Normal"), std::string("Over"), warnings).empty());
  EXPECT_EQ(write_merge_mode_inputs(std::string("color-dodge"), std::string("Out"), warnings),
            (std::vector<std::string>{"\t\t\t\tApplyMode = Input { Value = FuID { \"ColorDodge\" }, },",
                                      "\t\t\t\tOperator = Input { Value = FuID { \"Held Out\" }, },"}));
  EXPECT_TRUE(write_merge_mode_inputs(std::string("\" }, }, Evil = {"), std::string("over"), warnings).empty());
  ASSERT_EQ(warnings.size(), 1u);
  const auto merge =
      write_merge_tool(Json::parse(R"({"blend_keyframes":[{"frame":0,"value":1,"rh":[3,1]},{"frame":9,"value":0.5}]})"),
                       "4", "Fg", "Bg", "P", warnings);
  EXPECT_EQ(merge.name, "PMerge4");
  EXPECT_EQ(
      merge.text,
      "\t\tPMerge4Blend = BezierSpline {\n\t\t\tSplineColor = { Red = 214, Green = 200, Blue = 127 },\n"
      "\t\t\tKeyFrames = {\n\t\t\t\t[0] = { 1, RH = { 3, 1 } },\n\t\t\t\t[9] = { 0.5 }\n\t\t\t}\n\t\t},\n"
      "\t\tPMerge4 = Merge {\n\t\t\tInputs = {\n"
      "\t\t\t\tBackground = Input {\n\t\t\t\t\tSourceOp = \"Bg\",\n\t\t\t\t\tSource = \"Output\",\n\t\t\t\t},\n"
      "\t\t\t\tForeground = Input {\n\t\t\t\t\tSourceOp = \"Fg\",\n\t\t\t\t\tSource = \"Output\",\n\t\t\t\t},\n"
      "\t\t\t\tBlend = Input {\n\t\t\t\t\tSourceOp = \"PMerge4Blend\",\n\t\t\t\t\tSource = \"Value\",\n\t\t\t\t},\n"
      "\t\t\t\tPerformDepthMerge = Input { Value = 0, },\n\t\t\t},\n\t\t},\n");
}

TEST(MergeTools, ShapeRender) {
  EXPECT_EQ(write_shape_render("R", "S", 40, 1920, 1080),
            "\t\tR = sRender {\n\t\t\tInputs = {\n\t\t\t\tInput = Input {\n\t\t\t\t\tSourceOp = \"S\",\n"
            "\t\t\t\t\tSource = \"Output\",\n\t\t\t\t},\n\t\t\t\tWidth = Input { Value = 1920, },\n"
            "\t\t\t\tHeight = Input { Value = 1080, },\n\t\t\t\tUseFrameFormatSettings = Input { Value = 1, },\n"
            "\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 40, 100 } },\n\t\t},\n");
}

TEST(MergeTools, SwitchKeysOfAGate) {
  EXPECT_EQ(switch_keys(0, std::nullopt, 90), (SwitchKeys{{0, 1.0}}));
  EXPECT_EQ(switch_keys(5, 90, 90), (SwitchKeys{{4, 0.0}, {5, 1.0}}));
  EXPECT_EQ(switch_keys(0, 1, 90), (SwitchKeys{{0, 1.0}, {1, 0.0}}));
  EXPECT_EQ(switch_keys(0, 0, 90), (SwitchKeys{{0, 0.0}}));
}

}  // namespace
}  // namespace lt::fusion
