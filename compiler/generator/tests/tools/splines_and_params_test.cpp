#include <gtest/gtest.h>

#include "lt/fusion/node_params.hpp"
#include "lt/fusion/splines.hpp"

namespace lt::fusion {
namespace {

PreparedKey key(double frame, double value) { return {frame, value, std::nullopt, std::nullopt, false, false}; }

TEST(SplineRows, OrderedRowsWithHandlesFlagsAndNoFinalComma) {
  PreparedKey late{10, 0, std::nullopt, HandlePoint{13, 0}, true, false};
  PreparedKey early{0, 1, std::nullopt, std::nullopt, false, false};
  EXPECT_EQ(write_spline_keyframes({late, early}, false),
            "\t\t\t\t[0] = { 1 },\n\t\t\t\t[10] = { 0, RH = { 13, 0 }, Flags = { StepOut = true } }");
  PreparedKey all{12.5, 0.5, HandlePoint{1.5, 2}, HandlePoint{3, 4}, true, true};
  EXPECT_EQ(
      write_spline_keyframes({all}, true),
      "\t\t\t\t[12.5] = { 0.5, LH = { 1.5, 2 }, RH = { 3, 4 }, Flags = { StepIn = true, StepOut = true, LockedY = "
      "true } }");
  EXPECT_EQ(write_spline_keyframes({}, false), "");
}

TEST(SplineTools, BezierAndXYPathBlocks) {
  EXPECT_EQ(
      write_bezier_spline("S", {217, 200, 90}, {}),
      "\t\tS = BezierSpline {\n\t\t\tSplineColor = { Red = 217, Green = 200, Blue = 90 },\n\t\t\tKeyFrames = {\n\n"
      "\t\t\t}\n\t\t},\n");
  const std::string path = write_xy_path({key(0, 0.5)}, {key(0, 0.25)}, "P", "PX", "PY");
  EXPECT_EQ(path,
            "\t\tP = XYPath {\n\t\t\tDrawMode = \"ModifyOnly\",\n\t\t\tCtrlWZoom = false,\n\t\t\tInputs = {\n"
            "\t\t\t\tX = Input {\n\t\t\t\t\tSourceOp = \"PX\",\n\t\t\t\t\tSource = \"Value\",\n\t\t\t\t},\n"
            "\t\t\t\tY = Input {\n\t\t\t\t\tSourceOp = \"PY\",\n\t\t\t\t\tSource = \"Value\",\n\t\t\t\t},\n"
            "\t\t\t},\n\t\t},\n"
            "\t\tPX = BezierSpline {\n\t\t\tSplineColor = { Red = 255, Green = 0, Blue = 255 },\n\t\t\tKeyFrames = {\n"
            "\t\t\t\t[0] = { 0.5 }\n\t\t\t}\n\t\t},\n"
            "\t\tPY = BezierSpline {\n\t\t\tSplineColor = { Red = 0, Green = 255, Blue = 255 },\n\t\t\tKeyFrames = {\n"
            "\t\t\t\t[0] = { 0.25 }\n\t\t\t}\n\t\t},");
  const std::string x_expression = write_xy_splines({}, {key(0, 0.25)}, "P", "PX", "PY", "T.X", std::nullopt);
  EXPECT_NE(x_expression.find("\t\t\t\tX = Input {\n\t\t\t\t\tValue = 0.5,\n\t\t\t\t\tExpression = \"T.X\",\n"),
            std::string::npos);
  EXPECT_EQ(x_expression.find("PX = BezierSpline"), std::string::npos);
  EXPECT_NE(x_expression.find("PY = BezierSpline"), std::string::npos);
  const std::string both = write_xy_splines({}, {}, "P", "PX", "PY", "a", "b");
  EXPECT_EQ(both.find("BezierSpline"), std::string::npos);
  EXPECT_EQ(both.substr(both.size() - 4), "\t\t},");
  EXPECT_EQ(connect_input_to_value("Blend", "S"),
            "\t\t\t\tBlend = Input {\n\t\t\t\t\tSourceOp = \"S\",\n\t\t\t\t\tSource = \"Value\",\n\t\t\t\t},");
}

TEST(NodeParamInput, StillValuesKeyedSplinesAndRefusedLists) {
  std::string splines;
  const Json keyframes = Json::parse(R"({"size":[{"frame":0,"value":1},{"frame":10,"value":2}],"empty":[],
                                         "inBlack":[{"frame":0,"value":1}],"dup":[{"frame":1,"value":1},{"frame":1,"value":2}]})");
  EXPECT_EQ(std::get<ParamValueText>(write_node_param_input("Blur1", "empty", 2, 3, keyframes, splines)).text, "6");
  EXPECT_EQ(splines, "");
  EXPECT_EQ(std::get<ParamSpline>(write_node_param_input("Blur1", "size", 2, 3, keyframes, splines)).name,
            "Blur1SizeSpline");
  EXPECT_EQ(splines,
            "\t\tBlur1SizeSpline = BezierSpline {\n\t\t\tCtrlWZoom = false,\n\t\t\tKeyFrames = {\n"
            "\t\t\t\t[0] = { 2, RH = { 3.333333, 2.666667 } },\n\t\t\t\t[10] = { 4, LH = { 6.666667, 3.333333 } }\n"
            "\t\t\t}\n\t\t},\n");
  EXPECT_EQ(std::get<ParamSpline>(write_node_param_input("L", "inBlack", 1, 0, keyframes, splines)).name,
            "LInblackSpline");
  FusionWarnings warnings;
  const std::string before = splines;
  EXPECT_EQ(std::get<ParamValueText>(write_node_param_input("L", "dup", 1, 0.25, keyframes, splines, &warnings)).text,
            "0.25");
  EXPECT_EQ(splines, before);
  EXPECT_EQ(warnings, FusionWarnings{"Two keyframes land on frame 1."});
  EXPECT_EQ(write_spline_input("Size", ParamValueText{"6"}, "\t\t\t\t"), "\t\t\t\tSize = Input { Value = 6, },\n");
  EXPECT_EQ(write_spline_input("Size", ParamSpline{"S"}, "\t"),
            "\tSize = Input {\n\t\tSourceOp = \"S\",\n\t\tSource = \"Value\",\n\t},\n");
}

TEST(NodeParamInput, LinkedParamsReadTextsAndKeepTheirSpline) {
  const Json params = Json::parse(R"({"amount":"0.5","size":"abc","roundness":true,"softness":2})");
  const Json keyframes = Json::parse(R"({"softness":[{"frame":0,"value":1}]})");
  const NodeParamLinks links{{"softness", "Other.Value * 2"}};
  std::string splines;
  const auto value_of = [](const InputBinding& binding) { return std::get<double>(std::get<InputValue>(binding)); };
  EXPECT_EQ(value_of(bind_linked_param_input(params, "V", Json(), splines, links, "amount", 9)), 0.5);
  EXPECT_EQ(value_of(bind_linked_param_input(params, "V", Json(), splines, links, "size", 9)), 9);
  EXPECT_EQ(value_of(bind_linked_param_input(params, "V", Json(), splines, links, "roundness", 9)), 1);
  EXPECT_EQ(value_of(bind_linked_param_input(params, "V", Json(), splines, links, "missing", 9)), 9);
  const InputBinding linked = bind_linked_param_input(params, "V", keyframes, splines, links, "softness", 9);
  EXPECT_EQ(std::get<ExpressionBinding>(linked).expression, "Other.Value * 2");
  EXPECT_NE(splines.find("VSoftnessSpline = BezierSpline"), std::string::npos);
  const InputBinding keyed = bind_param_input("V", keyframes, splines, "softness", 1);
  EXPECT_EQ(std::get<Connection>(keyed).source_output, "Value");
}

TEST(CapitaliseWord, FirstUpperRestLowerByUnicode) {
  EXPECT_EQ(capitalise_word("amount"), "Amount");
  EXPECT_EQ(capitalise_word("inBlack"), "Inblack");
  EXPECT_EQ(capitalise_word("ßa"), "SSa");
  EXPECT_EQ(capitalise_word("éCOLE"), "École");
  EXPECT_EQ(capitalise_word(""), "");
}

}  // namespace
}  // namespace lt::fusion
