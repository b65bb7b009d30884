// Paint of a read clip: colour against opacity, stored fill colours, gradients and blend modes.
#include "lt/engine/read_model/paint_values.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

ClipModel fill_clip(const std::string& properties, const std::string& extra = "") {
  return read_clip_model(*parse_json(R"({"containers":{"source":{"entries":[{"id":"f","cap":"shape.fill"}]},
      "transform":{"entries":[{"id":"c","cap":"transform.compositing"}]}},"properties":{)" +
                                     properties + "}" + extra + "}"));
}

TEST(PaintValues, ColourAlphaBelowOneReplacesTheOpacity) {
  struct Case {
    const char* properties;
    const char* extra;
    PaintColour expected;
  };
  const Case cases[] = {
      {R"("src.f.color":{"static":[1,1,1,0.25]},"src.f.opacity":{"static":0.9})", "", {1, 1, 1, 0.25f}},
      {R"("src.f.color":{"static":[1,1,1,1]},"src.f.opacity":{"static":0.9})", "", {1, 1, 1, 0.9f}},
      {R"("src.f.opacity":{"static":0.5})", R"(,"shape":{"fill":{"color":[0,0,1]}})", {0, 0, 1, 0.5f}},
      // a wire on one channel of a keyed colour takes no part
      {R"("src.f.color":{"static":[0,1,0],"keyframes":[{"frame":0,"value":[1,0,0]}]},"src.f.n":{"static":3})",
       R"(,"paramLinks":[{"from":"src.f.n","to":"src.f.color#0"}])",
       {1, 0, 0, 1}},
      // an unkeyed one is driven
      {R"("src.f.color":{"static":[0,1,0]},"src.f.n":{"static":0.5})",
       R"(,"paramLinks":[{"from":"src.f.n","to":"src.f.color#0"}])",
       {0.5f, 1, 0, 1}},
      {"", "", {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paint_colour_at(fill_clip(c.properties, c.extra), "shape.fill", 0), c.expected) << c.properties;
  }
}

TEST(PaintValues, GradientsReadStoredThenAnimatedValues) {
  const auto gradient = [](const std::string& stored, const std::string& more = "") {
    return gradient_at(fill_clip(R"("src.f.gradient":{"static":)" + stored + "}" + more), "shape.fill", 0);
  };
  const std::string two = R"({"stops":[{"color":[1,0,0]},{"color":[0,0,1],"p":1,"a":0.5}])";
  const auto plain = gradient(two + R"(,"mode":"Radial","start":[0.3]})");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->radial);
  EXPECT_EQ(plain->stops[0].position, 0);
  EXPECT_EQ(plain->stops[0].a, 1);
  EXPECT_EQ(plain->start, (std::array<float, 2>{0.3f, 0.5f}));
  EXPECT_EQ(gradient(two + R"(,"start":["x",0.2]})")->start, (std::array<float, 2>{0.15f, 0.2f}));
  const auto keyed = gradient(two + "}", R"(,"src.f.gradientStart":{"static":["x",0.2]},
      "src.f.gradientStops":{"static":[{"color":[1],"pos":0.2,"alpha":0.3},{"color":[0,0,0],"p":"x","pos":0.9}]})");
  EXPECT_EQ(keyed->start, (std::array<float, 2>{0, 0.2f}));
  EXPECT_EQ(keyed->stops[0].position, 0.2);
  EXPECT_EQ(keyed->stops[0].a, 0.3);
  EXPECT_EQ(keyed->stops[0].g, 0);
  EXPECT_EQ(keyed->stops[1].position, 0);
  // one static stop is no gradient, even when animated stops would give two
  EXPECT_FALSE(gradient(R"({"stops":[{"color":[1,0,0]}]})",
                        R"(,"src.f.gradientStops":{"static":[{"color":[1,1,1]},{"color":[0,0,0]}]})"));
}

TEST(PaintValues, GradientAndTextValuesForDesignReplies) {
  const ClipModel clip = fill_clip(R"("src.f.gradient":{"static":{"mode":"radial","stops":[{"color":[1,0,0]},
      {"color":[0,0,1],"p":0.5},{"color":[0,1,0],"p":1,"a":0.5}]}},"src.f.paint":{"static":"gradient"},
      "src.f.line":{"static":3})");
  const auto value = gradient_value_json(clip, "shape.fill", 0);
  ASSERT_TRUE(value);
  EXPECT_EQ(compact_json_text(*value),
            R"({"mode":"radial","start":[0.15000000596046448,0.5],"end":[0.8500000238418579,0.5],"stops":[)"
            R"({"p":0.0,"color":[1.0,0.0,0.0],"a":1.0},{"p":0.5,"color":[0.0,0.0,1.0],"a":1.0},)"
            R"({"p":1.0,"color":[0.0,1.0,0.0],"a":0.5}]})");
  EXPECT_FALSE(gradient_value_json(fill_clip(""), "shape.fill", 0));
  EXPECT_EQ(paint_param_text_at(clip, "shape.fill", ".paint", 0), "gradient");
  EXPECT_FALSE(paint_param_text_at(clip, "shape.fill", ".line", 0));
}

TEST(PaintValues, BlendModeFromTheCompositingEntryElseTheOlderProperty) {
  EXPECT_FALSE(blend_mode_name(fill_clip(R"("tr.c.blend":{"static":"Normal"},"blendMode":{"static":"Screen"})")));
  EXPECT_EQ(blend_mode_name(fill_clip(R"("tr.c.blend":{"keyframes":[]},"blendMode":{"static":"Screen"})")), "Screen");
  EXPECT_EQ(blend_mode_name(fill_clip(R"("tr.c.blend":{"static":"Multiply"})")), "Multiply");
  EXPECT_FALSE(blend_mode_name(fill_clip(R"("tr.c.blend":{"static":""})")));
}

}  // namespace
}  // namespace lt::engine
