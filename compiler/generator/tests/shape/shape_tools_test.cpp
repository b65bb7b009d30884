#include "lt/fusion/shape_tools.hpp"

#include <gtest/gtest.h>

#include "lua_check.hpp"

namespace lt::fusion {
namespace {

struct Compiled {
  std::string text;
  std::string output;
  std::string error;
  FusionWarnings warnings;
};

Compiled compile(const Json& shape, const Json& extra = Json::object()) {
  Json object = extra;
  object["shape"] = shape;
  Compiled out;
  const auto result = compile_shape_tools(shape, 1920, 1080, "O1Shape", "O1Render", object, out.warnings);
  if (result) {
    out.text = result->text;
    out.output = result->output;
  } else {
    out.error = scene_error_text(result.error());
  }
  return out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
std::string line(const char* input, const char* value) {
  return std::string("\t\t\t\t") + input + " = Input { Value = " + value + ", },\n";
}

TEST(ShapeCompiler, PlainRectangle) {
  const Compiled plain = compile(Json::object());
  ASSERT_EQ(plain.error, "");
  EXPECT_EQ(plain.output, "O1Render");
  EXPECT_EQ(plain.text.substr(0, plain.text.find("\t\tO1Render")),
            "\t\tO1Shape = sRectangle {\n\t\t\tInputs = {\n" + line("Width", "0.4") + line("Height", "0.25") +
                line("CornerRadius", "0") + line("Angle", "0") + line("Solid", "1") + line("Red", "1") +
                line("Green", "1") + line("Blue", "1") + line("Alpha", "1") +
                "\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 110, 100 } },\n\t\t},\n");
  EXPECT_TRUE(has(plain.text, "\t\tO1Render = sRender {\n\t\t\tInputs = {\n\t\t\t\tInput = Input {\n"
                              "\t\t\t\t\tSourceOp = \"O1Shape\","));
  testing::expect_lua_chunk("{\n" + plain.text + "}");
}

TEST(ShapeCompiler, KindsAndGeometry) {
  struct Case {
    Json shape;
    Json extra;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {{{"kind", "line"}}, {}, {"O1Shape = sRectangle {", line("CornerRadius", "0")}, {}},
      {{{"kind", "ngon"}}, {}, {"O1Shape = sNGon {", line("Width", "0.5"), line("Sides", "5")}, {}},
      {{{"kind", "ngon"}, {"params", {{"radius", 0.3}, {"width", 0.9}}}}, {}, {line("Width", "0.9"), line("Height", "0.6")}, {}},
      {{{"kind", "star"}},
       {{"shape_sides_keyframes", {{{"frame", 0}, {"value", 5}}, {{"frame", 9}, {"value", 7}}}}},
       {line("Depth", "0.37"), "\t\tO1ShapePoints = BezierSpline {", "Points = Input {\n\t\t\t\t\tSourceOp = \"O1ShapePoints\","},
       {"Sides"}},
      {{{"kind", "ellipse"}}, {{"shape_corner_keyframes", {{{"frame", 0}, {"value", 5}}}}}, {line("Width", "0.3")}, {"Corner"}},
      {{{"kind", "rectangle"}}, {{"shape_width_keyframes", Json::array()}}, {line("Width", "0.4")}, {"BezierSpline"}},
      {{{"params", {{"angle", 45}, {"width", "x"}}}}, {}, {line("Angle", "45"), line("Width", "0.4")}, {}},
      {{{"kind", "path"}, {"params", {{"points", {{{"x", 0}, {"y", 0}}, {{"x", 0.5}, {"y", 0.5}}}}}}},
       {},
       {"O1Shape = sPolygon {", "\t\t\t\tPolyline = Input {\n\t\t\t\t\tValue = \t\t\t\t\tPolyline {\n\t\t\t\t\t\t\tClosed = true,\n",
        "{ X = -0.5, Y = 0.28125, LX = 0, LY = 0, RX = 0, RY = 0 },\n\t\t\t\t\t\t\t\t{ X = 0, Y = 0,"},
       {}},
      {{{"kind", "path"}, {"params", {{"closed", 0}}}}, {}, {"Closed = true"}, {}},
  };
  for (const Case& c : cases) {
    const Compiled out = compile(c.shape, c.extra.is_null() ? Json::object() : c.extra);
    ASSERT_EQ(out.error, "") << c.shape;
    for (const std::string& part : c.present) EXPECT_TRUE(has(out.text, part)) << c.shape << "\n" << part;
    for (const std::string& part : c.absent) EXPECT_FALSE(has(out.text, part)) << c.shape << "\n" << part;
    testing::expect_lua_chunk("{\n" + out.text + "}");
  }
  EXPECT_EQ(compile(Json{{"kind", "polygon"}}).error, "not ported yet: geometry for shape kind \"polygon\"");
  EXPECT_EQ(compile(Json{{"kind", "path"}}, Json{{"path_keyframes", {{{"value", 1}}}}}).error,
            "not ported yet: path_keyframes has no valid keys");
}

TEST(ShapeCompiler, Contours) {
  const Json contour = {{"points", {{{"x", 0.1}, {"y", 0.1}}, {{"x", 0.2}, {"y", 0.2}}}}};
  const Compiled three = compile(Json{{"kind", "path"}, {"params", {{"contours", {contour, contour, contour}}}}});
  ASSERT_EQ(three.error, "");
  EXPECT_TRUE(has(three.text, "\t\tO1ShapeContour2 = sPolygon {"));
  EXPECT_TRUE(has(three.text, "Pos = { 80, 100 }"));
  EXPECT_TRUE(has(three.text, "\t\tO1ShapeBoolean1 = sBoolean {"));
  EXPECT_TRUE(has(three.text, "Pos = { 320, 100 }"));
  EXPECT_TRUE(has(three.text, "\t\tO1Shape = sBoolean {\n\t\t\tInputs = {\n"
                              "\t\t\t\tOperation = Input { Value = FuID { \"Xor\" }, },\n"
                              "\t\t\t\tStyleMode = Input { Value = FuID { \"Replace\" }, },\n"
                              "\t\t\t\tInput1 = Input { SourceOp = \"O1ShapeBoolean1\", Source = \"Output\", },\n"
                              "\t\t\t\tInput2 = Input { SourceOp = \"O1ShapeContour3\", Source = \"Output\", },\n"));
  EXPECT_TRUE(has(three.text, "Pos = { 400, 100 }"));
  testing::expect_lua_chunk("{\n" + three.text + "}");
  const Compiled one = compile(Json{{"kind", "path"}, {"params", {{"contours", {contour}}}}});
  EXPECT_FALSE(has(one.text, "Contour1"));
}

TEST(ShapeCompiler, FillOpacityAndStrokes) {
  const Compiled faded = compile(Json{{"fill", {{"opacity", 0.5}}}, {"stroke", {{"width", 2}}}}, Json{{"duration_frames", 42.5}});
  ASSERT_EQ(faded.error, "");
  EXPECT_EQ(faded.output, "O1ShapeMerge");
  EXPECT_TRUE(has(faded.text, line("Alpha", "1")));
  EXPECT_TRUE(has(faded.text, "\t\tO1RenderFadeBG = Background {\n\t\t\tInputs = {\n\t\t\t\tGlobalOut = Input { Value = 89, },"));
  EXPECT_TRUE(has(faded.text, "\t\tO1RenderFade = Merge {\n\t\t\tInputs = {\n" + line("Blend", "0.5")));
  EXPECT_TRUE(has(faded.text, "\t\tO1ShapeOutline = sOutline {\n\t\t\tInputs = {\n" + line("Thickness", "2") +
                                  line("WritePosition", "0.5") + line("WriteLength", "1")));
  EXPECT_TRUE(has(faded.text, "\t\tO1ShapeStroke = sBoolean {"));
  EXPECT_TRUE(has(faded.text, "\t\tO1ShapeMerge = Merge {\n\t\t\tInputs = {\n\t\t\t\tBackground = Input {\n"
                              "\t\t\t\t\tSourceOp = \"O1RenderFade\","));
  testing::expect_lua_chunk("{\n" + faded.text + "}");

  EXPECT_TRUE(has(compile(Json{{"fill", {{"opacity", 0.5}}}}).text, line("Alpha", "0.5")));

  const Compiled styled = compile(
      Json{{"stroke",
            {{"width", 4}, {"align", "Outside"}, {"corners", "Round"}, {"cap", "round"}, {"dash", {{"count", 3}}},
             {"trim", {{"start", 0.1}}}}}},
      Json{{"stroke_width_keyframes", {{{"frame", 0}, {"value", 4}}, {{"frame", 5}, {"value", 6}}, {{"frame", 9}, {"value", 2}}}}});
  ASSERT_EQ(styled.error, "");
  EXPECT_TRUE(has(styled.text, "\t\tO1ShapeWidth = sOutline {"));
  EXPECT_TRUE(has(styled.text, "\t\tO1ShapeExpand = sExpand {\n\t\t\tInputs = {\n\t\t\t\tAmount = Input {\n"
                               "\t\t\t\t\tValue = 4,\n\t\t\t\t\tExpression = \"(O1ShapeWidth.Thickness)\","));
  EXPECT_FALSE(has(styled.text, "JoinStyle"));
  for (const char* tool : {"O1ShapeTrim = sOutline", "O1ShapeTrimN = sOutline", "O1ShapeTrimE = sOutline",
                           "O1ShapeTrimF = sOutline", "O1ShapeDash0 = sOutline", "O1ShapeDash2 = sOutline",
                           "O1ShapeOutline = sMerge"})
    EXPECT_TRUE(has(styled.text, std::string("\t\t") + tool + " {")) << tool;
  EXPECT_TRUE(has(styled.text, line("CapStyle", "1")));
  testing::expect_lua_chunk("{\n" + styled.text + "}");

  const Compiled border = compile(Json{{"kind", "path"},
                                       {"params", {{"closed", false}}},
                                       {"fill", {{"opacity", 0}}},
                                       {"stroke", {{"width", 2}, {"color", {1, 0, 0}}, {"opacity", 0.7}}}});
  ASSERT_EQ(border.error, "");
  EXPECT_EQ(border.output, "O1Render");
  EXPECT_TRUE(has(border.text, line("Solid", "0") + line("BorderWidth", "2") + line("Red", "1") + line("Green", "0") +
                                   line("Blue", "0") + line("Alpha", "0.7")));
  EXPECT_FALSE(has(border.text, "sOutline"));
  testing::expect_lua_chunk("{\n" + border.text + "}");
}

TEST(ShapeCompiler, GradientsAndSoftEdges) {
  EXPECT_EQ(compile(Json{{"fill", {{"gradient", {{"param_keyframes", Json::array()}}}}}}).error,
            "not ported yet: an animated gradient (gradient_needs_engine)");
  const Compiled linear = compile(Json{{"params", {{"width", 0.4}, {"height", 0.3}}},
                                      {"fill", {{"gradient", {{"mode", "linear"}, {"stops", {{{"p", 1}}, {{"p", 0}, {"a", 0.5}}}}}}}}});
  ASSERT_EQ(linear.error, "");
  EXPECT_EQ(linear.output, "O1ShapeGradMix");
  EXPECT_TRUE(has(linear.text, "Start = Input { Value = { 0.3, 0.5 }, },\n\t\t\t\tEnd = Input { Value = { 0.7, 0.5 }, },"));
  EXPECT_LT(linear.text.find("O1ShapeGradBGAlphaBG = Background"), linear.text.find("O1ShapeGradBG = Background"));
  EXPECT_TRUE(has(linear.text, "Background = Input { SourceOp = \"O1Render\", Source = \"Output\", },"));
  const Compiled radial = compile(
      Json{{"params", {{"width", 0.4}, {"height", 0.2}}},
           {"stroke", {{"width", 1}, {"gradient", {{"mode", "radial"}, {"stops", {{}}}, {"param_keyframes", Json::object()}}}}},
           {"fill", {{"gradient", {{"mode", "radial"},
                                   {"stops", {{}}},
                                   {"endpoint_keyframes", {{"startX", {{{"frame", 0}, {"value", 0}}, {{"frame", 4}, {"value", 1}}}}}}}}}}});
  ASSERT_EQ(radial.error, "");
  EXPECT_TRUE(has(radial.text, "XSize = Input { Value = 2, },\n\t\t\t\tYSize = Input { Value = 1, },"));
  EXPECT_TRUE(has(radial.text, "Center = Input { SourceOp = \"O1ShapeGradBGStartPath\", Source = \"Value\", },"));
  EXPECT_TRUE(has(radial.text, "\t\tO1ShapeGradBGEndPathX = BezierSpline {"));
  EXPECT_TRUE(has(radial.text, "\t\tO1ShapeStrokeGradMix = Merge {"));
  EXPECT_EQ(radial.warnings, FusionWarnings{"the keys of the stroke gradient of O1Shape are not carried to Fusion"});
  testing::expect_lua_chunk("{\n" + linear.text + radial.text + "}");
  const Json hold = {{"k", {{{"frame", 0}, {"value", 1}}, {{"frame", 10}, {"value", 5}, {"easing", "Hold"}}}}};
  EXPECT_EQ(sample_eased_keys(hold, "k", 9, 0), 1);
  EXPECT_EQ(sample_eased_keys(hold, "k", 10, 0), 5);
  EXPECT_EQ(sample_eased_keys(hold, "none", 3, 7), 7);
  const Json straight = {{"k", {{{"frame", 0}, {"value", 0}}, {{"frame", 10}, {"value", 10}}}}};
  EXPECT_NEAR(sample_eased_keys(straight, "k", 5, 0), 5, 1e-9);

  const Compiled soft = compile(Json{{"fill", {{"soft_edge", 0.1}}}});
  EXPECT_EQ(soft.output, "O1RenderFillSoft");
  EXPECT_TRUE(has(soft.text, "\t\tO1RenderFillSoft = Blur {\n\t\t\tInputs = {\n" + line("XBlurSize", "65.07") +
                                 line("ClippingMode", "FuID { \"Frame\" }")));
  std::string tools;
  EXPECT_EQ(write_shape_soft_edge("S", "B", Json{{"soft_edge", -1}}, Json::object(), "k", tools), "S");
  EXPECT_EQ(tools, "");
}

TEST(ShapeCompiler, BackgroundKind) {
  const Compiled solid = compile(Json{{"kind", "background"}, {"fill", {{"color", {0, 0.5, 1}}, {"opacity", 0.5}}}},
                                 Json{{"duration_frames", 1}});
  ASSERT_EQ(solid.error, "");
  EXPECT_EQ(solid.output, "O1Shape");
  EXPECT_EQ(solid.text, "\t\tO1Shape = Background {\n\t\t\tInputs = {\n" + line("GlobalOut", "0") + line("Width", "1920") +
                            line("Height", "1080") + line("UseFrameFormatSettings", "1") + line("TopLeftRed", "0") +
                            line("TopLeftGreen", "0.5") + line("TopLeftBlue", "1") + line("TopLeftAlpha", "0.5") +
                            "\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 110, 100 } },\n\t\t},\n");
  EXPECT_TRUE(has(compile(Json{{"kind", "background"}, {"fill", {{"gradient", {{"mode", "Linear"}, {"stops", {{}}}}}}}}).text,
                  "TopLeftRed"));
  const Compiled gradient = compile(Json{
      {"kind", "background"},
      {"fill",
       {{"gradient",
         {{"mode", "radial"},
          {"start", {0.25, 0.1}},
          {"stops", {{{"p", 0.8}}, {{"p", 0.2}, {"color", {1, 0, 0}}}, {{"p", 0.2}, {"a", 0.5}}}}}}}}});
  ASSERT_EQ(gradient.error, "");
  EXPECT_TRUE(has(gradient.text, line("Start", "{ 0.25, 0.9 }")));
  EXPECT_TRUE(has(gradient.text, "\t\t\t\t\t\t[0.2] = { 1, 0, 0, 1 },\n\t\t\t\t\t\t[0.2] = { 1, 1, 1, 0.5 },\n"
                                 "\t\t\t\t\t\t[0.8] = { 1, 1, 1, 1 },\n"));
  EXPECT_LT(gradient.text.find("O1ShapeAlphaMask = BitmapMask"), gradient.text.find("O1Shape = Background"));
  EXPECT_TRUE(has(gradient.text, "\t\t\t\t},\n\t\t\t\tEffectMask = Input { SourceOp = \"O1ShapeAlphaMask\", Source = \"Mask\", },"));
  testing::expect_lua_chunk("{\n" + solid.text + gradient.text + "}");
}

TEST(ShapePieces, ColoursDashesAndRepeaters) {
  std::string splines;
  const auto managed = shape_colour_values("F", {0.5, 0.5, -1}, nullptr, std::string("aces"), splines);
  EXPECT_EQ(std::get<std::string>(managed[0]), "0.259589");
  EXPECT_EQ(std::get<std::string>(managed[2]), "0");
  const Json keys = Json::array({Json{{"frame", 0}, {"value", {1, 0, 0}}}, Json{{"frame", 9}, {"value", {0, 1, 0}}}});
  const auto keyed = shape_colour_values("F", {1, 1, 1}, &keys, std::nullopt, splines);
  EXPECT_EQ(std::get<ChannelSpline>(keyed[2]).name, "FBlueColorSpline");

  const auto plain = dash_segment_inputs(1, 4, 0.5, std::nullopt, "Thickness", "2", std::nullopt);
  EXPECT_EQ(format_input_value(std::get<InputValue>(plain[1].binding)), "0.25");
  EXPECT_EQ(format_input_value(std::get<InputValue>(plain[2].binding)), "0.125");
  const auto trimmed = dash_segment_inputs(0, 1, 1, std::string("b"), "Thickness", "2", std::nullopt);
  EXPECT_EQ(std::get<ExpressionBinding>(trimmed[1].binding).expression,
            "iif((min(1, bE.WritePosition) - max(0, bN.WritePosition)) > 0, max(0, bN.WritePosition), 0)");
  EXPECT_EQ(write_outline_style_inputs(std::nullopt, std::nullopt, {}), "");
  std::string style_splines;
  const StrokeStyle dots = read_stroke_style(Json{{"dash", {{"count", 0}, {"fraction", 0}}}, {"cap", "butt"}},
                                             Json::object(), "T", style_splines);
  EXPECT_EQ(dots.dash_count, 1);
  EXPECT_EQ(dots.cap, 1);
  EXPECT_FALSE(read_stroke_style(Json{{"dash", {{"count", 4.5}}}}, Json::object(), "T", style_splines).has_dash);
  EXPECT_FALSE(read_stroke_style(Json{{"cap", "Round"}}, Json::object(), "T", style_splines).cap);

  std::string tools;
  const Json object = {{"copy_domain", "geometry"},
                       {"effects",
                        {{{"id", "repeat"}, {"on", false}},
                         {{"id", "grid"}, {"params", {{"cols", 0}}}},
                         {{"id", "jitter"}, {"params", {{"amount", -12}, {"seed", 7.6}}}}}}};
  EXPECT_EQ(write_shape_repeaters(object, "S", tools), "SMul2Jitter");
  EXPECT_TRUE(has(tools, "\t\tSMul1Grid = sGrid {\n\t\t\tInputs = {\n" + line("CellsX", "1")));
  EXPECT_TRUE(has(tools, "Pos = { 0, -80 }"));
  EXPECT_TRUE(has(tools, line("RandomSeed", "8") + "\t\t\t\t[\"Shape.OffsetX.Min\"] = Input { Value = -12, },\n"));
  std::string rendered;
  EXPECT_EQ(write_shape_repeaters(Json{{"effects", {{{"id", "repeat"}}, {{"id", "expand"}, {"params", {{"amount", -3}}}}}}}, "S",
                                  rendered),
            "SMul0Expand");
  testing::expect_lua_chunk("{\n" + tools + rendered + "}");
}

}  // namespace
}  // namespace lt::fusion
