#include "lt/fusion/text_plus.hpp"

#include <gtest/gtest.h>

#include "lua_check.hpp"

namespace lt::fusion {
namespace {

std::string text_of(const Json& object, FusionWarnings* out = nullptr) {
  FusionWarnings warnings;
  const auto result = write_text_plus(object, "T", 1920, 1080, out != nullptr ? *out : warnings);
  return result ? result->text : "refused: " + scene_error_text(result.error());
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TextPlus, AnEmptyObject) {
  FusionWarnings warnings;
  const auto result = write_text_plus(Json::object(), "T", 1920, 1080, warnings);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->output, "TText");
  EXPECT_EQ(result->text,
            "\t\tTText = TextPlus {\n\t\t\tInputs = {\n"
            "\t\t\t\tWidth = Input { Value = 1920, },\n"
            "\t\t\t\tHeight = Input { Value = 1080, },\n"
            "\t\t\t\tUseFrameFormatSettings = Input { Value = 1, },\n"
            "\t\t\t\tWrap = Input { Value = 0, },\n"
            "\t\t\t\tStyledText = Input {\n\t\t\t\t\tSourceOp = \"TFollower\",\n\t\t\t\t\tSource = \"StyledText\",\n"
            "\t\t\t\t},\n"
            "\t\t\t\tFont = Input { Value = \"Open Sans\", },\n"
            "\t\t\t\tStyle = Input { Value = \"Regular\", },\n"
            "\t\t\t\tSize = Input { Value = 0.08, },\n"
            "\t\t\t\tCharacterSpacing = Input { Value = 1.0, },\n"
            "\t\t\t\tLineSpacing = Input { Value = 1.0, },\n"
            "\t\t\t\tVerticalJustificationNew = Input { Value = 3, },\n"
            "\t\t\t\tHorizontalJustificationNew = Input { Value = 3, },\n"
            "\t\t\t},\n\t\t},\n"
            "\t\tTFollower = StyledTextFollower {\n\t\t\tInputs = {\n"
            "\t\t\t\tText = Input { Value = StyledText { Value = \"\" }, },\n"
            "\t\t\t},\n\t\t},\n");
  EXPECT_TRUE(warnings.empty());
}

TEST(TextPlus, RowsAnchorsLayoutAndTypography) {
  struct Case {
    Json object;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {{{"text_size", 1}}, {"Size = Input { Value = 1, },"}, {}},
      {{{"text_size", 0.12}}, {"Size = Input { Value = 0.12, },"}, {}},
      // A text in a numeric input takes the row's default.
      {{{"text_size", "\" }, Evil = {"}}, {"Size = Input { Value = 0.08, },"}, {"Evil"}},
      {{{"char_angle_x", 0}}, {}, {"CharacterAngleX"}},
      {{{"char_angle_x", 15}}, {"CharacterAngleX = Input { Value = 15, },"}, {}},
      {{{"char_angle_x_keyframes", {{{"frame", 0}, {"value", 0}}, {{"frame", 10}, {"value", 90}}}}},
       {"\t\tTTextCharacterAngleX = BezierSpline {\n\t\t\tSplineColor = { Red = 255, Green = 150, Blue = 150 },",
        "CharacterAngleX = Input {\n\t\t\t\t\tSourceOp = \"TTextCharacterAngleX\","},
       {}},
      {{{"anchor_x", 0.5}, {"h_align", "right"}},
       {"HorizontalLeftCenterRight = Input { Value = -0.5, },", "HorizontalJustificationNew = Input { Value = 2, },"},
       {"HorizontalLeftCenterRight = Input { Value = 1, }"}},
      {{{"h_align", "justify"}},
       {"HorizontalLeftCenterRight = Input { Value = -1, },", "HorizontalJustificationNew = Input { Value = 3, },"},
       {}},
      {{{"h_align", "center"}}, {"HorizontalJustificationNew = Input { Value = 1, },"}, {"HorizontalLeftCenterRight"}},
      {{{"v_align", "bottom"}}, {"VerticalTopCenterBottom = Input { Value = 1, },"}, {}},
      {{{"stylistic_set", 3}}, {"StylisticSet = Input { Value = 3, },"}, {}},
      {{{"stylistic_set", 2.5}}, {}, {"StylisticSet"}},
      {{{"layout_type", "circle"}},
       {"LayoutType = Input { Value = 2, },\n\t\t\t\tWrap = Input { Value = 1, },\n"
        "\t\t\t\tLayoutWidth = Input { Value = 0.5, },\n\t\t\t\tLayoutHeight = Input { Value = 0.5, },\n"
        "\t\t\t\tClip = Input { Value = 1, },"},
       {}},
      {{{"layout_type", "frame"}, {"layout_clip", false}}, {"Clip = Input { Value = 0, },"}, {}},
      {{{"kerning", "mono"}, {"underline", true}, {"reading_direction", "rtl"}},
       {"ReadingDirection = Input { Value = 2, },\n\t\t\t\tForceMonospaced = Input { Value = 1, },\n"
        "\t\t\t\tUnderline = Input { Value = 1, },"},
       {}},
      // Font and style names are quoted like every other text.
      {{{"font", "A\"B"}, {"style", "Bold"}}, {"Font = Input { Value = \"A\\\"B\", },", "Style = Input { Value = \"Bold\", },"}, {}},
  };
  for (const Case& c : cases) {
    const std::string text = text_of(c.object);
    for (const std::string& part : c.present) EXPECT_TRUE(has(text, part)) << c.object << "\n" << part;
    for (const std::string& part : c.absent) EXPECT_FALSE(has(text, part)) << c.object << "\n" << part;
    testing::expect_lua_chunk("{\n" + text + "}");
  }
}

TEST(TextPlus, StyledTextEscapes) {
  EXPECT_EQ(escape_styled_text("a\"b\\nc\r\nd\re\nf\tg"), "a\\\"b\\\\nc\\nd\\ne\\nf\\tg");
  EXPECT_EQ(escape_styled_text("é\x01"), "é\\001");
  const std::string text = text_of(Json{{"text", "He said \"hi\"\r\n]] --"}});
  EXPECT_TRUE(has(text, "Text = Input { Value = StyledText { Value = \"He said \\\"hi\\\"\\n]] --\" }, },"));
  testing::expect_lua_chunk("{\n" + text + "}");
}

TEST(TextPlus, RefusalsAndInlineNodes) {
  EXPECT_EQ(text_of(Json{{"font_features", Json::array()}}), "refused: not ported yet: OpenType font features");
  EXPECT_NE(text_of(Json{{"font_features", nullptr}}).substr(0, 8), "refused:");
  const Json graph = {{"nodes",
                       {{{"id", "f"}, {"type", "textfollower"}, {"params", {{"delay", 4}}}},
                        {{"id", "s"}, {"type", "stylelayer"}, {"params", {{"layer", "4"}, {"opacity", 0.5}}}}}}};
  const std::string text = text_of(Json{{"node_graph", graph}});
  EXPECT_TRUE(has(text, "\t\t\t\tOpacity4 = Input { Value = 0.5, },\n"));
  EXPECT_LT(text.find("Opacity4"), text.find("TFollower = StyledTextFollower"));
  EXPECT_LT(text.find("TFollower = StyledTextFollower"), text.find("\t\t\t\tDelay = Input { Value = 4, },\n"));
  EXPECT_LT(text.find("\t\t\t\tDelay = Input { Value = 4, },\n"), text.find("\t\t\t\tText = Input"));
  FusionWarnings warnings;
  text_of(Json{{"id", "t1"}, {"stagger", {{"followers", {1}}}}}, &warnings);
  EXPECT_EQ(warnings, FusionWarnings{"the stagger of text \"t1\" is not written to Fusion yet"});
}

TEST(TextPaint, ShadingElements) {
  const auto paint = [](Json layers) { return write_text_paint(Json{{"text_layers", std::move(layers)}}, "T1Text", nullptr); };
  EXPECT_EQ(paint(Json::array({Json::object()})).inputs,
            "\t\t\t\tElementShape1 = Input { Value = 0, },\n\t\t\t\tRed1 = Input { Value = 1, },\n"
            "\t\t\t\tGreen1 = Input { Value = 1, },\n\t\t\t\tBlue1 = Input { Value = 1, },\n"
            "\t\t\t\tOpacity1 = Input { Value = 1, },\n\t\t\t\tOffset1 = Input { Value = { 0, 0 }, },\n"
            "\t\t\t\tAngleZ1 = Input { Value = 0, },\n\t\t\t\tSizeX1 = Input { Value = 1, },\n"
            "\t\t\t\tSizeY1 = Input { Value = 1, },\n\t\t\t\tSoftnessX1 = Input { Value = 0, },\n"
            "\t\t\t\tSoftnessY1 = Input { Value = 0, },\n\t\t\t\tSoftnessGlow1 = Input { Value = 0, },\n");
  EXPECT_EQ(paint(Json::array({Json::object(), Json::object()})).inputs, paint(Json::array({Json::object()})).inputs);
  EXPECT_EQ(paint(Json::array({Json{{"on", false}}})).inputs, "\t\t\t\tEnabled1 = Input { Value = 0, },\n");
  EXPECT_EQ(paint(Json::array({Json{{"params", {{"paint", "none"}}}}})).inputs,
            "\t\t\t\tEnabled1 = Input { Value = 0, },\n");
  const auto second = paint(Json::array({nullptr, Json{{"on", true}}})).inputs;
  EXPECT_TRUE(second.starts_with("\t\t\t\tEnabled2 = Input { Value = 1, },\n\t\t\t\tElementShape2 = ")) << second;
  EXPECT_FALSE(has(second, "Enabled1"));

  const auto gradient = paint(Json::array({Json{{"params",
                                                 {{"paint", "gradient"},
                                                  {"stops", {{{"pos", 100}, {"color", {0, 0, 0}}}, {{"pos", 0}}}},
                                                  {"gradientMapping", "aspect"},
                                                  {"gradientLevel", "character"},
                                                  {"anchor", {0, 0.01}},
                                                  {"shape", "outline"},
                                                  {"corners", "round"}}}}}));
  EXPECT_TRUE(has(gradient.inputs, "\t\t\t\tType1 = Input { Value = 2, },\n\t\t\t\tShadingGradient1 = Input {\n"
                                   "\t\t\t\t\tValue = Gradient {\n\t\t\t\t\t\tColors = {\n"
                                   "\t\t\t\t\t\t[0] = { 1, 1, 1, 1 },\n\t\t\t\t\t\t[1] = { 0, 0, 0, 1 }\n"));
  EXPECT_TRUE(has(gradient.inputs, "ShadingMapping1 = Input { Value = 1, },"));
  EXPECT_FALSE(has(gradient.inputs, "ShadingMappingLevel1"));
  EXPECT_TRUE(has(gradient.inputs, "Pivot1 = Input { Value = { 0, 0.01 }, },"));
  EXPECT_TRUE(has(gradient.inputs, "Thickness1 = Input { Value = 0.02, },"));
  EXPECT_FALSE(has(gradient.inputs, "JoinStyle1"));

  const auto keyed = paint(Json::array({Json{
      {"param_keyframes",
       {{"color", {{{"frame", 0}, {"value", {1, 0, 0}}}, {{"frame", 10}, {"value", {0, 1, 0}}}}},
        {"scaleX", {{{"frame", 0}, {"value", 1}}, {{"frame", 10}, {"value", 2}}}},
        {"offsetX", {{{"frame", 0}, {"value", 0}}}},
        {"anchorX", {{{"frame", 0}, {"value", 0}}}},
        {"anchorY", {{{"frame", 0}, {"value", 0.1}}}}}}}}));
  for (const char* spline : {"T1TextLayer1RedColorSpline", "T1TextLayer1ScalexSpline", "T1TextLayer1anchorPath"})
    EXPECT_TRUE(has(keyed.modifiers, std::string("\t\t") + spline + " = ")) << spline;
  EXPECT_TRUE(has(keyed.inputs, "Offset1 = Input { Value = { 0, 0 }, },"));
  EXPECT_TRUE(has(keyed.inputs, "Pivot1 = Input {\n\t\t\t\t\tSourceOp = \"T1TextLayer1anchorPath\","));
  testing::expect_lua_chunk("{\n" + keyed.modifiers + "\t\tX = TextPlus {\n\t\t\tInputs = {\n" + keyed.inputs +
                            gradient.inputs + "\t\t\t},\n\t\t},\n}");

  FusionWarnings warnings;
  const TextPaint nine = write_text_paint(Json{{"text_layers", Json::array({{}, {}, {}, {}, {}, {}, {}, {}, {{"on", true}}})}},
                                          "T", &warnings);
  EXPECT_FALSE(has(nine.inputs, "9 ="));
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace lt::fusion
