// The nodes rebuilt from several tools or Custom-tool expressions.
#include <gtest/gtest.h>

#include "lt/fusion/custom_expressions.hpp"
#include "lt/fusion/node_expansion.hpp"
#include "lua_check.hpp"

namespace lt::fusion {
namespace {

ChainResult one_node(const char* type, Json params = Json::object(), Json keys = nullptr, int64_t w = 1920,
                     int64_t h = 1080) {
  Json n = {{"id", "n"}, {"type", type}, {"params", std::move(params)}};
  if (!keys.is_null()) n["paramKeyframes"] = std::move(keys);
  return expand_node_chain(Json{{"nodes", {n}}, {"connections", {{{"from", "source"}, {"to", "n"}}}}}, "Src", "O",
                           "image", w, h);
}

bool has(const ChainResult& chain, const std::string& part) { return chain.text.find(part) != std::string::npos; }

std::string number_input(const char* name, const char* value) {
  return std::string("\t\t\t\t") + name + " = Input { Value = " + value + ", },\n";
}

TEST(VignetteExpressions, FixedTexts) {
  const VignetteExpressions e = vignette_expressions();
  EXPECT_EQ(e.radius_x, "((w*0.5)*1.41421356*(1-n4)+(sqrt(w*w+h*h)*0.5)*n4)");
  EXPECT_EQ(e.radius_y, "((h*0.5)*1.41421356*(1-n4)+(sqrt(w*w+h*h)*0.5)*n4)");
  EXPECT_EQ(e.softness_floor, "max(n3,0.00001)");
  EXPECT_EQ(e.distance,
            "sqrt((((x*w+0.5-w*0.5)/s1)*((x*w+0.5-w*0.5)/s1)+((y*h+0.5-h*0.5)/s2)*((y*h+0.5-h*0.5)/s2))/"
            "(((w*0.5)/s1)*((w*0.5)/s1)+((h*0.5)/s2)*((h*0.5)/s2)))");
  EXPECT_EQ(e.falloff,
            "(1-n1*min(max((i1-n2-0.004)/s3,0),1)*min(max((i1-n2-0.004)/s3,0),1)*(3-2*min(max((i1-n2-0.004)/s3,0),1)))");
  EXPECT_EQ(sharpen_channel_expression('r'), "if(a1<0.0001,0,max((1+n1)*r1-n1*a1*r2/max(a2,0.0001),0))");
}

TEST(ColourExpressions, FixedTexts) {
  const auto posterize = write_posterize_expressions();
  ASSERT_EQ(posterize.size(), 11u);
  EXPECT_EQ(posterize[0], "max(int(n1+0.5),2)");
  EXPECT_EQ(posterize[2],
            "if(min(max(r1/max(a1,0.0001),0),1)<0.018,4.5*min(max(r1/max(a1,0.0001),0),1),"
            "1.099*min(max(r1/max(a1,0.0001),0),1)^0.45-0.099)");
  EXPECT_EQ(posterize[5], "min(int(i1*s1),s1-1)*s2");
  EXPECT_EQ(posterize[10], "if(a1<=0.0001,b1,a1*if(i6<0.081,i6/4.5,((i6+0.099)/1.099)^2.2222222))");
  const auto levels = write_levels_expressions();
  ASSERT_EQ(levels.size(), 13u);
  EXPECT_EQ(levels[3], "1/max(n3,0.01)");
  EXPECT_EQ(levels[8], "s2+s3*(min(max((i2-n1)*s1,0),1)^s4)");
  const auto hsl = write_hsl_expressions();
  ASSERT_EQ(hsl.size(), 15u);
  const char* expected[] = {
      "min(max(n1,(0-180)),180)/60",
      "1-abs(min(max(n3,(0-1)),1))",
      "max(min(max(n3,(0-1)),1),0)",
      "min(max(n2,0),2)",
      "if((min(max(max(max(r1,g1),b1),0)/max(a1,0.0001),1))<0.018,4.5*(min(max(max(max(r1,g1),b1),0)/max(a1,0.0001),1)),"
      "1.099*((min(max(max(max(r1,g1),b1),0)/max(a1,0.0001),1))^0.45)-0.099)",
      "if((min(max(min(min(r1,g1),b1),0)/max(a1,0.0001),1))<0.018,4.5*(min(max(min(min(r1,g1),b1),0)/max(a1,0.0001),1)),"
      "1.099*((min(max(min(min(r1,g1),b1),0)/max(a1,0.0001),1))^0.45)-0.099)",
      "if((min(max(max(min(r1,g1),min(max(r1,g1),b1)),0)/max(a1,0.0001),1))<0.018,4.5*(min(max(max(min(r1,g1),"
      "min(max(r1,g1),b1)),0)/max(a1,0.0001),1)),1.099*((min(max(max(min(r1,g1),min(max(r1,g1),b1)),0)/"
      "max(a1,0.0001),1))^0.45)-0.099)",
      "frac(((if(r1>=max(g1,b1),0,if(g1>=b1,2,4)))+(if(r1>=max(g1,b1),if(g1>=b1,1,0-1),if(g1>=b1,if(b1>=r1,1,0-1),"
      "if(r1>=g1,1,0-1))))*(i3-i2)/max(i1-i2,0.000001)+s1+12)/6)*6",
      "(min((i1-i2)*s2*s4,1-abs((i1+i2)*s2+2*s3-1)))*(min(max(abs(i4-3)-1,0),1)-0.5)+((i1+i2)*0.5*s2+s3)",
      "(min((i1-i2)*s2*s4,1-abs((i1+i2)*s2+2*s3-1)))*(min(max(2-abs(i4-2),0),1)-0.5)+((i1+i2)*0.5*s2+s3)",
      "(min((i1-i2)*s2*s4,1-abs((i1+i2)*s2+2*s3-1)))*(min(max(2-abs(i4-4),0),1)-0.5)+((i1+i2)*0.5*s2+s3)",
      "if((((s1==0)&&(s2==1)&&(s3==0)&&(s4==1))+(a1<=0.0001)),r1,a1*if((i5)<0.081,(i5)/4.5,(((i5)+0.099)/1.099)^"
      "2.2222222222))",
      "if((((s1==0)&&(s2==1)&&(s3==0)&&(s4==1))+(a1<=0.0001)),g1,a1*if((i6)<0.081,(i6)/4.5,(((i6)+0.099)/1.099)^"
      "2.2222222222))",
      "if((((s1==0)&&(s2==1)&&(s3==0)&&(s4==1))+(a1<=0.0001)),b1,a1*if((i7)<0.081,(i7)/4.5,(((i7)+0.099)/1.099)^"
      "2.2222222222))",
      "a1"};
  for (size_t i = 0; i < hsl.size(); ++i) {
    EXPECT_EQ(hsl[i], expected[i]) << i;
    EXPECT_LT(hsl[i].size(), 300u);
  }
}

TEST(HandBuiltNodeTools, FillAndStroke) {
  const ChainResult fill = one_node("fill", {{"color", {0, 0, 1}}});
  EXPECT_EQ(fill.output, "ONd0Fill");
  EXPECT_TRUE(has(fill, "\t\tONd0FillBackground = Background {\n\t\t\tInputs = {\n" + number_input("Width", "1920") +
                            number_input("Height", "1080") + number_input("UseFrameFormatSettings", "0") +
                            number_input("TopLeftRed", "0") + number_input("TopLeftGreen", "0") +
                            number_input("TopLeftBlue", "1") + number_input("TopLeftAlpha", "1")));
  EXPECT_TRUE(has(fill, "ONd0Fill = Merge {\n\t\t\tInputs = {\n\t\t\t\tOperator = Input { Value = FuID { \"In\" }, },\n"
                        "\t\t\t\tBackground = Input {\n\t\t\t\t\tSourceOp = \"Src\","));
  EXPECT_TRUE(has(one_node("fill", {{"color", {"1", 0, 0, 1}}}), number_input("TopLeftRed", "1")));

  const ChainResult stroke = one_node("stroke", {{"width", -0.05}, {"opacity", 0.5}, {"color", {1, 0, 0, 0.8}}});
  EXPECT_EQ(stroke.output, "ONd0StrokeMerge");
  EXPECT_TRUE(has(stroke, number_input("XAmount", "0")));
  EXPECT_TRUE(has(stroke, number_input("TopLeftAlpha", "0.4")));
  EXPECT_TRUE(has(stroke, number_input("UseFrameFormatSettings", "1")));
  EXPECT_TRUE(has(one_node("stroke", {{"width", "abc"}}), number_input("XAmount", "0.01")));
  EXPECT_TRUE(has(one_node("stroke", {{"width", true}}), number_input("XAmount", "1")));
  // Keys on a stroke are not carried: its params are always still.
  EXPECT_FALSE(has(one_node("stroke", {}, {{"width", {{{"frame", 0}, {"value", 1}}, {{"frame", 9}, {"value", 2}}}}}),
                   "BezierSpline"));
  testing::expect_lua_chunk("{\n" + fill.text + stroke.text + "}");
}

TEST(HandBuiltNodeTools, Pixelate) {
  struct Case {
    Json params;
    int64_t w, h;
    const char* width;
    const char* height;
  };
  const Case cases[] = {{Json::object(), 1920, 1080, "120", "68"}, {{{"size", 0.5}}, 1920, 1080, "1920", "1080"},
                        {{{"size", 500}}, 1920, 1080, "10", "5"},  {{{"size", 16}}, 3840, 2160, "120", "68"},
                        {{{"size", 16}, {"hblocks", 50}}, 1920, 1080, "50", "68"},
                        {{{"hblocks", 0}}, 1920, 1080, "1", "68"}};
  for (const Case& c : cases) {
    const ChainResult chain = one_node("pixelate", c.params, nullptr, c.w, c.h);
    EXPECT_TRUE(has(chain, number_input("Width", c.width))) << c.params;
    EXPECT_TRUE(has(chain, number_input("Height", c.height))) << c.params;
  }
  const ChainResult chain = one_node("pixelate");
  EXPECT_EQ(chain.output, "ONd0PixelateFlipOut");
  const char* order[] = {"ONd0PixelateFlipIn = Transform", "ONd0PixelateGammaUp = GamutConvert",
                         "ONd0PixelateDown = BetterResize", "ONd0PixelateUp = BetterResize",
                         "ONd0PixelateGammaDown = GamutConvert", "ONd0PixelateFlipOut = Transform"};
  size_t at = 0;
  for (const char* tool : order) {
    const size_t next = chain.text.find(tool);
    ASSERT_NE(next, std::string::npos) << tool;
    EXPECT_GE(next, at) << tool;
    at = next;
  }
  EXPECT_TRUE(has(chain, "Pos = { -110, 260 }"));
  EXPECT_TRUE(has(one_node("pixelate", {}, {{"hblocks", {{{"frame", 0}, {"value", 10}}, {{"frame", 9}, {"value", 20}}}}}),
                  "ONd0PixelateDownHblocksSpline = BezierSpline"));
  testing::expect_lua_chunk("{\n" + chain.text + "}");
}

TEST(HandBuiltNodeTools, Displace) {
  const ChainResult noise = one_node("displace");
  EXPECT_EQ(noise.output, "ONd0Displace");
  EXPECT_TRUE(has(noise, number_input("XScale", "13.125") + number_input("LockXY", "0") +
                             number_input("YScale", "4.633333") + number_input("Seethe", "0") + number_input("Seed", "1") +
                             number_input("Center", "{ 14.2, 9.8 }")));
  EXPECT_TRUE(has(noise, number_input("Seed", "2") + number_input("Center", "{ 27.9, 19.1 }")));
  EXPECT_TRUE(has(noise, number_input("XOffset", "-0.557") + number_input("YOffset", "-0.557") +
                             number_input("XRefraction", "0.0475") + number_input("YRefraction", "0.038021")));
  EXPECT_TRUE(has(one_node("displace", {{"seed", 2.5}}), number_input("Seed", "4")));
  EXPECT_TRUE(has(one_node("displace", {{"size", -3}}), number_input("XScale", "1575")));
  const ChainResult atlas = one_node(
      "displace", {{"map", {{"exr", "C:\\maps\\a\"b.exr"}, {"atlas", {{"cols", 4}, {"rows", 2}, {"segments", {{{"from", 0}, {"tile", 5}}}}}}}}});
  EXPECT_TRUE(has(atlas, "\t\t\t\t\tFilename = \"C:/maps/a\\\"b.exr\",\n"));
  EXPECT_TRUE(has(atlas, "ViewInfo = OperatorInfo { Pos = { 0, 205 } },\n\t\t},\n\t\tONd0DisplaceAtlasX = BezierSpline"));
  EXPECT_TRUE(has(atlas, "\t\t\t\t[0] = { 1 },\n\t\t\t\t[1] = { 1, Flags = { StepIn = true } }"));
  EXPECT_TRUE(has(atlas, "Foreground = Input {\n\t\t\t\t\tSourceOp = \"ONd0DisplaceAtlasTile\","));
  EXPECT_TRUE(has(atlas, number_input("XOffset", "-0.5")));
  testing::expect_lua_chunk("{\n" + noise.text + atlas.text + "}");
}

TEST(HandBuiltNodeTools, CustomToolNodes) {
  const ChainResult tint = one_node("tint", {{"dark", {0.2, 0.1, 0.3}}});
  EXPECT_TRUE(has(tint, number_input("NumberIn1", "1")));
  EXPECT_TRUE(has(tint, number_input("NumberIn2", "0.2") + number_input("NumberIn3", "0.1") +
                            number_input("NumberIn4", "0.3") + number_input("NumberIn5", "1")));
  EXPECT_TRUE(has(tint, "\t\t\t\tAlphaExpression = Input { Value = \"a1\", },\n"));
  const Json light_keys = {{"light", {{{"frame", 0}, {"value", {1, 0.5, 0, 1}}}, {{"frame", 10}, {"value", {0, 0, 1, 1}}}}},
                           {"dark", Json::array()}};
  const ChainResult keyed_tint = one_node("tint", {}, light_keys);
  for (const char* spline : {"ONd0TintLightredSpline", "ONd0TintLightgreenSpline", "ONd0TintLightblueSpline"})
    EXPECT_TRUE(has(keyed_tint, std::string("\t\t") + spline + " = BezierSpline")) << spline;
  EXPECT_FALSE(has(keyed_tint, "Darkred"));

  const ChainResult vignette = one_node("vignette");
  EXPECT_TRUE(has(vignette, number_input("NumberIn1", "0.5") + number_input("NumberIn2", "0.4") +
                                number_input("NumberIn3", "0.8") + number_input("NumberIn4", "0")));
  EXPECT_TRUE(has(vignette, "RedExpression = Input { Value = \"r1*" + vignette_expressions().falloff + "\", },"));

  const ChainResult sharpen = one_node("sharpen");
  EXPECT_TRUE(has(sharpen, number_input("XBlurSize", "1.3044") + number_input("YBlurSize", "1.3044")));
  EXPECT_TRUE(has(sharpen, "Pos = { 110, 205 }"));
  EXPECT_TRUE(has(sharpen, "Pos = { 220, 150 }"));
  const ChainResult keyed_sharpen =
      one_node("sharpen", {}, {{"radius", {{{"frame", 0}, {"value", 1}}, {{"frame", 10}, {"value", 2}}}}});
  EXPECT_TRUE(has(keyed_sharpen, "[10] = { 1.7392"));
  const ChainResult huesat = one_node("huesat", {{"hue", "30"}});
  EXPECT_TRUE(has(huesat, number_input("NumberIn1", "30") + number_input("NumberIn2", "1") + number_input("NumberIn3", "0") +
                              "\t\t\t\tSetup1 = Input { Value = \"min(max(n1,(0-180)),180)/60\", },\n"));
  EXPECT_TRUE(has(huesat, "\t\t\t\tAlphaExpression = Input { Value = \"a1\", },\n\t\t\t},"));
  const ChainResult levels =
      one_node("levels", {}, {{"gamma", {{{"frame", 0}, {"value", 1}}, {{"frame", 10}, {"value", 2}}}}});
  EXPECT_LT(levels.text.find("ONd0LevelsGammaSpline = BezierSpline"), levels.text.find("ONd0Levels = Custom"));
  EXPECT_TRUE(has(levels, "NumberIn3 = Input {\n\t\t\t\t\tSourceOp = \"ONd0LevelsGammaSpline\","));
  EXPECT_TRUE(has(levels, "Intermediate6 = Input {"));
  const ChainResult posterize = one_node("posterize");
  EXPECT_TRUE(has(posterize, number_input("NumberIn1", "6") + "\t\t\t\tSetup1 = Input { Value = \"max(int(n1+0.5),2)\", },"));
  EXPECT_FALSE(has(posterize, "Setup3"));
  testing::expect_lua_chunk("{\n" + tint.text + keyed_tint.text + vignette.text + sharpen.text + keyed_sharpen.text +
                            huesat.text + levels.text + posterize.text + "}");
}

}  // namespace
}  // namespace lt::fusion
