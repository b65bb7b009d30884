#include "lt/fusion/tool_text.hpp"

#include <gtest/gtest.h>

namespace lt::fusion {
namespace {

TEST(FusionTool, FlipTransformAtAPosition) {
  ToolExtras extras;
  extras.position = std::pair{InputValue(220.0), InputValue(110.0)};
  const std::string text = write_fusion_tool(
      "T1", "Transform", {{"Input", connect_input_to_output("B1")}, {"FlipVert", InputValue(true)}}, extras);
  EXPECT_EQ(text,
            "\t\tT1 = Transform {\n"
            "\t\t\tInputs = {\n"
            "\t\t\t\tInput = Input {\n"
            "\t\t\t\t\tSourceOp = \"B1\",\n"
            "\t\t\t\t\tSource = \"Output\",\n"
            "\t\t\t\t},\n"
            "\t\t\t\tFlipVert = Input { Value = 1, },\n"
            "\t\t\t},\n"
            "\t\t\tViewInfo = OperatorInfo { Pos = { 220, 110 } },\n"
            "\t\t},\n");
}

TEST(FusionTool, ExtrasInOrderAndNoInputsBlockWithoutInputs) {
  ToolExtras extras;
  extras.after_inputs = "\t\t\tA = 1,\n";
  extras.version = "2";
  extras.trailing = "\t\t\tZ = 3,\n";
  extras.position = std::pair{InputValue(RawValue{"x"}), InputValue(100.0)};
  EXPECT_EQ(write_fusion_tool("N", "Null", {}, extras),
            "\t\tN = Null {\n\t\t\tA = 1,\n\t\t\tViewInfo = OperatorInfo { Pos = { x, 100 } },\n\t\t\tVersion = 2\n"
            "\t\t\tZ = 3,\n\t\t},\n");
  EXPECT_EQ(write_fusion_tool("N", "Null", {}), "\t\tN = Null {\n\t\t},\n");
}

TEST(FusionInput, EveryKindAndBinding) {
  EXPECT_EQ(write_fusion_input("Shape.OffsetX", InputValue(0.5), 4),
            "\t\t\t\t[\"Shape.OffsetX\"] = Input { Value = 0.5, },\n");
  EXPECT_EQ(write_fusion_input(".a", InputValue(1.0), 1), "\t[\".a\"] = Input { Value = 1, },\n");
  EXPECT_EQ(write_fusion_input("", InputValue(1.0), 0), " = Input { Value = 1, },\n");
  EXPECT_EQ(write_fusion_input("L", InputValue(std::vector<double>{}), 0), "L = Input { Value = {  }, },\n");
  EXPECT_EQ(write_fusion_input("L", InputValue(std::vector<double>{0.5, 2}), 0),
            "L = Input { Value = { 0.5, 2 }, },\n");
  EXPECT_EQ(write_fusion_input("F", InputValue(FuIdValue{"Linear"}), 0),
            "F = Input { Value = FuID { \"Linear\" }, },\n");
  EXPECT_EQ(write_fusion_input("C", connect_input_to_source("S1", "Value"), 2),
            "\t\tC = Input {\n\t\t\tSourceOp = \"S1\",\n\t\t\tSource = \"Value\",\n\t\t},\n");
  EXPECT_EQ(write_fusion_input("E", ExpressionBinding{"T1.Angle * 2", InputValue(0.0)}, 4),
            "\t\t\t\tE = Input {\n\t\t\t\t\tValue = 0,\n\t\t\t\t\tExpression = \"T1.Angle * 2\",\n\t\t\t\t},\n");
}

TEST(FusionInput, QuotedTextsAreEscapedOnce) {
  EXPECT_EQ(write_fusion_input("T", InputValue(TextValue{"say \"hi\"\n"}), 0),
            "T = Input { Value = \"say \\\"hi\\\"\\n\", },\n");
  EXPECT_EQ(write_fusion_input("E", ExpressionBinding{"a\"b", InputValue(1.0)}, 0),
            "E = Input {\n\tValue = 1,\n\tExpression = \"a\\\"b\",\n},\n");
}

TEST(UserControls, OneSliderAndTwoControls) {
  const UserControl amount{"Amount",
                           {{"INPID_InputControl", std::string("SliderControl")},
                            {"LINKID_DataType", std::string("Number")},
                            {"INP_Integer", false},
                            {"INP_MinScale", 0.0},
                            {"INP_MaxScale", 1.0},
                            {"INP_MinAllowed", 0.0},
                            {"INP_MaxAllowed", 1.0},
                            {"INP_Default", 0.5},
                            {"ICS_ControlPage", std::string("Controls")},
                            {"LINKS_Name", std::string("Amount")}}};
  EXPECT_EQ(write_user_controls({amount}, 3),
            "\t\t\tUserControls = ordered() {\n\t\t\t\tAmount = {\n"
            "\t\t\t\t\tINPID_InputControl = \"SliderControl\",\n\t\t\t\t\tLINKID_DataType = \"Number\",\n"
            "\t\t\t\t\tINP_Integer = false,\n\t\t\t\t\tINP_MinScale = 0,\n\t\t\t\t\tINP_MaxScale = 1,\n"
            "\t\t\t\t\tINP_MinAllowed = 0,\n\t\t\t\t\tINP_MaxAllowed = 1,\n\t\t\t\t\tINP_Default = 0.5,\n"
            "\t\t\t\t\tICS_ControlPage = \"Controls\",\n\t\t\t\t\tLINKS_Name = \"Amount\",\n"
            "\t\t\t\t}\n\t\t\t},\n");
  EXPECT_EQ(write_user_controls({{"A", {{"N", int64_t{-2}}}}, {"B", {}}}, 0),
            "UserControls = ordered() {\n\tA = {\n\t\tN = -2,\n\t},\n\tB = {\n\t}\n},\n");
  EXPECT_EQ(write_user_controls({}, 3), "");
}

TEST(ControlNumber, SixSignificantDigitsWithoutTrailingZeros) {
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"},
      {1, "1"},
      {100, "100"},
      {1234.5678, "1234.57"},
      {-0.00012345, "-0.00012345"},
      {123456.7, "123457"},
      {999999.7, "1000000"},
      {12345678, "1.23457e+07"},
      {0.00001, "1e-05"},
      {1.5e10, "1.5e+10"},
      {1e100, "1e+100"},
      {-0.0, "0"},
      {0.0001, "0.0001"},
      {0.00009, "9e-05"},
      {999999, "999999"},
      {2000000, "2e+06"},
      {1234567.0, "1.23457e+06"},
  };
  for (const auto& [input, text] : cases) EXPECT_EQ(format_control_number(input), text) << input;
  EXPECT_EQ(trim_number_zeros("2.50000"), "2.5");
  EXPECT_EQ(trim_number_zeros("3.000"), "3");
  EXPECT_EQ(trim_number_zeros("100"), "100");
}

}  // namespace
}  // namespace lt::fusion
