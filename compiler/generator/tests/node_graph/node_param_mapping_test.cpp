#include "lt/fusion/node_param_mapping.hpp"

#include <gtest/gtest.h>

#include "lt/fusion/node_spec_table.hpp"
#include "lt/fusion/number_format.hpp"

namespace lt::fusion {
namespace {

// The generic expansion's mapping of every param of one node, as "Name=value" texts in entry order.
std::vector<std::string> mapped_inputs(const std::string& type, const Json& params, double w = 1920, double h = 1080) {
  const Json& spec = *find_node_spec_by_key(type);
  InputEntries entries;
  PointAccumulator points;
  for (const Json& param : spec["params"]) {
    if (auto mapped = map_param(param, params, spec, w, h, kExpansionRules)) write_mapped_param(*mapped, entries, points);
  }
  resolve_point_inputs(entries, points);
  std::vector<std::string> out;
  for (const FusionInput& input : entries.finish())
    out.push_back(input.name + "=" + format_input_value(std::get<InputValue>(input.binding)));
  return out;
}

using Inputs = std::vector<std::string>;

TEST(ParamMapping, GenericExpansionCases) {
  struct Case {
    const char* type;
    Json params;
    Inputs expected;
  };
  const Case cases[] = {
      {"blur", {{"size", 20}}, {"XBlurSize=20", "YBlurSize=20"}},
      {"blur", {{"size", 20}, {"sizeY", 5}, {"lock", false}}, {"XBlurSize=20", "YBlurSize=5", "LockXY=0"}},
      {"blur", {{"filter", "gaussian"}}, {"XBlurSize=10", "YBlurSize=10", "Filter=FuID { \"Gaussian\" }"}},
      {"blur", {{"filter", "nope"}}, {"XBlurSize=10", "YBlurSize=10"}},
      {"glow", {{"mode", "threshold"}}, {"Glow=0.8", "XGlowSize=10", "YGlowSize=10", "ApplyMode=2"}},
      {"glow", {{"mode", 7}}, {"Glow=0.8", "XGlowSize=10", "YGlowSize=10"}},
      {"crop", {{"x", 0.25}, {"y", 0.5}}, {"XOffset=480", "YOffset=540", "XSize=1920", "YSize=1080"}},
      {"transform", {{"x", 0.1}, {"y", 0.2}}, {"Center={ 0.6, 0.3 }", "Size=1", "Angle=0"}},
      {"transform", {{"x", 0.1}}, {"Center={ 0.6, 0.5 }", "Size=1", "Angle=0"}},
      // A text holding a number maps as that number, another text as 0, a null as 0 (not the default).
      {"transform", {{"size", "0.25"}, {"angle", "x"}, {"x", nullptr}}, {"Center={ 0.5, 0.5 }", "Size=0.25", "Angle=0"}},
      // The table's ranges never clamp.
      {"blur", {{"size", 250}}, {"XBlurSize=250", "YBlurSize=250"}},
  };
  for (const Case& c : cases) EXPECT_EQ(mapped_inputs(c.type, c.params), c.expected) << c.type << " " << c.params;
  // grain: animated true is TimeLockSeed 0 (gain -1, offset 1), false is 1.
  EXPECT_EQ(mapped_inputs("grain", {{"animated", true}})[5], "TimeLockSeed=0");
  EXPECT_EQ(mapped_inputs("grain", {{"animated", false}})[5], "TimeLockSeed=1");
}

TEST(ParamMapping, MaskToolChoosesItsKindBySelector) {
  const Json& spec = *find_node_spec_by_key("shapemask");
  const std::string ellipse =
      write_mask_tool("M", Json{{"type", "shapemask"}, {"params", {{"shape", "ellipse"}, {"x", 0.1}}}}, spec, 1920, 1080, 330);
  EXPECT_EQ(ellipse,
            "\t\tM = EllipseMask {\n\t\t\tInputs = {\n"
            "\t\t\t\tCenter = Input { Value = { 0.6, 0.5 }, },\n"
            "\t\t\t\tWidth = Input { Value = 0.5, },\n"
            "\t\t\t\tHeight = Input { Value = 0.5, },\n"
            "\t\t\t\tSoftEdge = Input { Value = 0, },\n"
            "\t\t\t\tInvert = Input { Value = 0, },\n"
            "\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 330, 260 } },\n\t\t},\n");
  EXPECT_NE(write_mask_tool("M", Json{{"params", {{"shape", "hexagon"}}}}, spec, 1920, 1080, 0).find("= RectangleMask {"),
            std::string::npos);
}

TEST(ParamMapping, InlineInputsOfTheFirstNodeOfThatHost) {
  const Json graph = {{"nodes",
                       {{{"id", "a"}, {"type", "textfollower"}, {"params", {{"unit", "line"}, {"offset", 0.3}}}},
                        {{"id", "b"}, {"type", "textfollower"}, {"params", {{"delay", 9}}}},
                        {{"id", "c"}, {"type", "stylelayer"}, {"params", {{"layer", 5}, {"shape", "outline"}, {"opacity", 0.5}}}}}}};
  const auto follower = collect_inline_inputs(graph, "StyledTextFollower");
  ASSERT_FALSE(follower.empty());
  // The point keeps the place of its first component.
  EXPECT_EQ(follower[0].name, "LineOffset");
  EXPECT_EQ(format_input_value(std::get<InputValue>(follower[0].binding)), "{ 0, 0.3 }");
  EXPECT_EQ(follower[1].name, "LineAngleZ");
  for (const auto& input : follower) {
    if (input.name == "Delay") {
      EXPECT_EQ(format_input_value(std::get<InputValue>(input.binding)), "0");
    }
  }
  const auto text_plus = collect_inline_inputs(graph, "TextPlus");
  ASSERT_GE(text_plus.size(), 2u);
  EXPECT_EQ(text_plus[0].name, "ElementShape5");
  EXPECT_EQ(format_input_value(std::get<InputValue>(text_plus[0].binding)), "1");
  EXPECT_EQ(text_plus[1].name, "Opacity5");
  // A layer given as 5.0 reads as the text "5.0", which selects no slot.
  const Json floaty = {{"nodes", {{{"id", "c"}, {"type", "stylelayer"}, {"params", {{"layer", 5.0}}}}}}};
  EXPECT_TRUE(collect_inline_inputs(floaty, "TextPlus").empty());
  EXPECT_TRUE(collect_inline_inputs(Json(), "TextPlus").empty());
}

TEST(ParamMapping, WireSpecReaders) {
  const auto size = read_param_spec("blur", "size");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->inputs, (std::vector<std::string>{"XBlurSize", "YBlurSize"}));
  EXPECT_EQ(size->gain, 1.0);
  for (const auto& [node, key] : std::vector<std::pair<const char*, const char*>>{
           {"crop", "x"}, {"glow", "mode"}, {"combine", "op"}, {"blur", "lock"}, {"shadow", "x"}}) {
    EXPECT_FALSE(read_param_spec(node, key)) << node << "." << key;
  }
  const auto offset = read_point_param_spec("shadow", "x");
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->input, "ShadowOffset");
  EXPECT_EQ(offset->offset, 0.5);
  EXPECT_EQ(read_point_param_spec("shadow", "lightY")->component, 1);
  EXPECT_FALSE(read_point_param_spec("transform", "x"));
}

TEST(ParamMapping, NumbersAndNames) {
  EXPECT_EQ(spec_number(nullptr, 7), 7);
  const Json texts[] = {"0.25", "abc", "", "0x10", "inf", "nan"};
  const double expected[] = {0.25, 7, 7, 7, 7, 7};
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(spec_number(&texts[i], 7), expected[i]) << texts[i];
  const Json yes = true;
  EXPECT_EQ(spec_number(&yes, 7), 1);
  EXPECT_EQ(control_name("Control"), "Control");
  EXPECT_EQ(control_name("Glow amount"), "Glowamount");
  EXPECT_EQ(control_name("2nd pass"), "Ctl2ndpass");
  EXPECT_EQ(control_name("?!"), "Ctl");
  // Letters outside ASCII are letters, but only ASCII may name a Fusion input.
  EXPECT_EQ(keep_alphanumerics("Ré-glage 2"), "Réglage2");
  EXPECT_EQ(control_name("Ré-glage"), "Rglage");
}

}  // namespace
}  // namespace lt::fusion
