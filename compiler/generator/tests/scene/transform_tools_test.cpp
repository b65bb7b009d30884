#include "lt/fusion/transform_tools.hpp"

#include <gtest/gtest.h>

#include "lua_check.hpp"

namespace lt::fusion {
namespace {

std::string transform(const char* object, const WireLookup& wires = {}) {
  return write_transform_keys("T", "Src", Json::parse(object), wires);
}

TEST(TransformKeys, StillSizesMirrorsAndTheBareTransform) {
  EXPECT_EQ(transform("{}"),
            "\t\tT = Transform {\n\t\t\tInputs = {\n\t\t\t\tUseSizeAndAspect = Input { Value = 0, },\n"
            "\t\t\t\tXSize = Input { Value = 1.0, },\n\t\t\t\tYSize = Input { Value = 1.0, },\n"
            "\t\t\t\tInput = Input {\n\t\t\t\t\tSourceOp = \"Src\",\n\t\t\t\t\tSource = \"Output\",\n\t\t\t\t}\n"
            "\t\t\t},\n\t\t},\n");
  const std::string mirrored = transform(R"({"size":-2})");
  EXPECT_NE(mirrored.find("FlipHoriz = Input { Value = 1, },\n\t\t\t\tXSize = Input { Value = 2.0, },\n"
                          "\t\t\t\tFlipVert = Input { Value = 1, },\n\t\t\t\tYSize = Input { Value = 2.0, },"),
            std::string::npos);
  EXPECT_NE(transform(R"({"size":2})").find("XSize = Input { Value = 2, },"), std::string::npos);
  EXPECT_NE(transform(R"({"size":2.5})").find("XSize = Input { Value = 2.5, },"), std::string::npos);
  EXPECT_NE(transform(R"({"anchor":[0,1]})").find("Pivot = Input { Value = { 0.0, 1.0 }, },"), std::string::npos);
  EXPECT_EQ(transform(R"({"anchor":[0.5,0.5]})").find("Pivot"), std::string::npos);
}

TEST(TransformKeys, KeyedAxesMirrorSplinesAngleAndCentre) {
  const std::string keyed = transform(
      R"({"scale_x_keyframes":[{"frame":0,"value":1},{"frame":10,"value":-1},{"frame":20,"value":1}],
          "size_keyframes":[{"frame":0,"value":-1},{"frame":5,"value":-2}],
          "angle_keyframes":[{"frame":0,"value":90}],"center_x_keyframes":[{"frame":0,"value":0.5}]})");
  EXPECT_NE(keyed.find("\t\tTFlipHoriz = BezierSpline {\n\t\t\tSplineColor = { Red = 111, Green = 214, Blue = 168 },\n"
                       "\t\t\tKeyFrames = {\n\t\t\t\t[0] = { 0 },\n\t\t\t\t[10] = { 1 },\n\t\t\t\t[20] = { 0 }\n"),
            std::string::npos);
  EXPECT_NE(keyed.find("[10] = { 1 }"), std::string::npos);
  EXPECT_EQ(keyed.find("TFlipVert = BezierSpline"), std::string::npos);
  EXPECT_NE(keyed.find("FlipVert = Input { Value = 1, },"), std::string::npos);
  EXPECT_NE(keyed.find("TYSize = BezierSpline {\n\t\t\tSplineColor = { Red = 168, Green = 214, Blue = 111 },"),
            std::string::npos);
  EXPECT_NE(keyed.find("TAngle = BezierSpline {\n\t\t\tSplineColor = { Red = 217, Green = 200, Blue = 90 },"),
            std::string::npos);
  EXPECT_EQ(keyed.find("Center"), std::string::npos);
  EXPECT_LT(keyed.find("FlipHoriz = Input {\n"), keyed.find("XSize = Input {\n"));
  testing::expect_lua_chunk("{\n" + keyed + "}");
}

TEST(TransformKeys, WiresYieldToTwoOrMoreKeysAndMotionBlur) {
  const WireLookup wires = [](const std::string& param) -> std::optional<std::string> {
    if (param == "scale_x") return "Other.XSize";
    if (param == "angle") return "Other.Angle";
    return std::nullopt;
  };
  const std::string one = transform(R"({"scale_x_keyframes":[{"frame":0,"value":-3}]})", wires);
  EXPECT_NE(one.find("\t\t\t\tXSize = Input {\n\t\t\t\t\tValue = 3,\n\t\t\t\t\tExpression = \"Other.XSize\",\n"),
            std::string::npos);
  const std::string two = transform(
      R"({"scale_x_keyframes":[{"frame":0,"value":1},{"frame":5,"value":2}],
          "angle_keyframes":[{"frame":0,"value":1},{"frame":5,"value":2}]})",
      wires);
  EXPECT_EQ(two.find("Other."), std::string::npos);
  const std::string blur = transform(R"({"motion_blur":{"samples":7.5}})");
  EXPECT_NE(blur.find("MotionBlur = Input { Value = 1, },\n\t\t\t\tQuality = Input { Value = 8, },\n"
                      "\t\t\t\tShutterAngle = Input { Value = 180, },\n\t\t\t\tSampleSpread = Input { Value = 0.5, },\n"
                      "\t\t\t\tCenterBias = Input { Value = 0, },"),
            std::string::npos);
  EXPECT_EQ(transform(R"({"motion_blur":{"shutter":0}})").find("MotionBlur"), std::string::npos);
}

TEST(CopyTools, CopiesOfTheRenderedImage) {
  EXPECT_FALSE(write_copy_tools(Json::parse(R"({"copies":[{}]})"), "Obj2", "In"));
  EXPECT_FALSE(write_copy_tools(Json::parse(R"({"copy_domain":"geometry","copies":[{},{},{}]})"), "Obj2", "In"));
  const auto copies = write_copy_tools(
      Json::parse(R"({"copy_domain":7,"copies":[{},{"dx":0.25,"dy":0.1,"rot":30},{}]})"), "Obj2", "In");
  ASSERT_TRUE(copies);
  EXPECT_EQ(copies->output, "Obj2Copy2Merge");
  EXPECT_NE(copies->text.find(
                "\t\tObj2Copy1Xform = Transform {\n\t\t\tInputs = {\n\t\t\t\tUseSizeAndAspect = Input { Value = 0, },\n"
                "\t\t\t\tCenter = Input { Value = { 0.75, 0.4 }, },\n\t\t\t\tAngle = Input { Value = -30, },\n"
                "\t\t\t\tXSize = Input { Value = 1, },\n\t\t\t\tYSize = Input { Value = 1, },\n"),
            std::string::npos);
  EXPECT_NE(copies->text.find("ViewInfo = OperatorInfo { Pos = { 280, -100 } },"), std::string::npos);
  EXPECT_NE(copies->text.find("\t\tObj2Copy2Merge = Merge {\n\t\t\tInputs = {\n\t\t\t\tBlend = Input { Value = 1, },\n"
                              "\t\t\t\tBackground = Input {\n\t\t\t\t\tSourceOp = \"Obj2Copy1Merge\","),
            std::string::npos);
}

TEST(ParentChain, DirectParentFirstCyclesEndAndAdjustmentsAreLeftOut) {
  const Json objects = Json::parse(R"([{"id":"a","parent_id":"b"},{"id":"b","parent_id":"a"},{"id":"c","parent_id":"d"},
                                       {"id":"d","kind":"adjustment","parent_id":"a"},{"id":"e","parent_id":"zz"}])");
  const std::unordered_map<std::string, size_t> index{{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4}};
  std::vector<std::string> warnings;
  const auto cycle = write_parent_chain(objects, index, 0, "", "Obj1Xform", warnings);
  EXPECT_EQ(cycle.output, "Obj1Parent2");
  EXPECT_NE(cycle.text.find("Expression = \"Point(Obj2Xform.Center.X, Obj2Xform.Center.Y)\","), std::string::npos);
  EXPECT_NE(cycle.text.find("Obj1Parent2 = Transform"), std::string::npos);
  EXPECT_NE(cycle.text.find(
                "Expression = \"Obj1Xform.Angle\",\n\t\t\t\t},\n\t\t\t\tInput = Input {\n"
                "\t\t\t\t\tSourceOp = \"Obj1Parent1\",\n\t\t\t\t\tSource = \"Output\",\n\t\t\t\t}\n\t\t\t},\n\t\t},\n"),
            std::string::npos);
  const auto skipped = write_parent_chain(objects, index, 2, "", "Obj3Xform", warnings);
  EXPECT_EQ(skipped.text.find("Obj4Xform"), std::string::npos);
  EXPECT_NE(skipped.text.find("Obj3Parent1 = Transform"), std::string::npos);
  EXPECT_NE(skipped.text.find("Obj1Xform.XSize"), std::string::npos);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(write_parent_chain(objects, index, 4, "", "Obj5Xform", warnings).output, "Obj5Xform");
}

}  // namespace
}  // namespace lt::fusion
