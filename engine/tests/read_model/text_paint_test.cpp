// Text outline paint and style, decorations and the paint shading transform.
#include "lt/engine/read_model/text_paint.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

ClipModel text_clip(const std::string& properties) {
  return read_clip_model(*parse_json(R"({"objectType":"text","containers":{"source":{"entries":[
      {"id":"o","cap":"text.outline"},{"id":"f","cap":"text.fill"},{"id":"d","cap":"text.decoration"}]}},
      "properties":{)" + properties + "}}"));
}

TEST(TextPaint, OutlineStrengthPrefersTheColoursOwnAlpha) {
  EXPECT_FLOAT_EQ(
      text_outline_at(text_clip(R"("src.o.color":{"static":[1,0,0,0.5]},"src.o.opacity":{"static":0.2})"), 0, 2)
          .strength,
      1.0f);
  const auto opaque =
      text_outline_at(text_clip(R"("src.o.color":{"static":[1,0,0]},"src.o.opacity":{"static":0.2})"), 0, 1);
  EXPECT_FLOAT_EQ(opaque.colour[3], 1);
  EXPECT_FLOAT_EQ(opaque.strength, 0.2f);
  EXPECT_EQ(text_outline_at(read_clip_model(Json::object()), 0, 1).strength, 0);
}

TEST(TextPaint, OutlineWidthAndStyle) {
  EXPECT_EQ(text_outline_width_at(text_clip(R"("src.o.thickness":{"static":0},"src.o.width":{"static":3})"), 0), 3);
  EXPECT_EQ(text_outline_width_at(text_clip(R"("src.o.thickness":{"static":-1})"), 0), 0);
  EXPECT_EQ(text_outline_width_at(text_clip(R"("src.o.thickness":{"static":2},"src.o.paint":{"static":"none"})"), 0),
            0);
  const auto style = text_outline_style_at(
      text_clip(
          R"("src.o.thickness":{"static":0.5},"src.o.align":{"static":"outside"},"src.o.corners":{"static":"miter"},
      "src.o.line":{"static":"dotted"})"),
      0, 100);
  EXPECT_FLOAT_EQ(style.width, 100.0f * 0.5f * 0.08f * 2);
  EXPECT_EQ(style.join, 1u);
  EXPECT_EQ(style.dash, 2u);
  const auto decorations =
      text_decorations(text_clip(R"("src.d.underline":{"static":true},"src.d.strikeout":{"static":1})"));
  EXPECT_TRUE(decorations.underline);
  EXPECT_FALSE(decorations.strikeout);
}

TEST(TextPaint, ShadingTurnsAboutTheAnchorThenMoves) {
  const auto turn = paint_shading_transform_at(text_clip(R"("src.f.rotate":{"static":90})"), "text.fill", 0, 10);
  EXPECT_NEAR(turn.a * 1 + turn.tx, 0, 1e-6);
  EXPECT_NEAR(turn.b * 1 + turn.ty, -1, 1e-6);
  const auto scaled = paint_shading_transform_at(
      text_clip(R"("src.f.scale":{"static":2},"src.f.offset":{"static":[1,"x"]})"), "text.fill", 0, 10);
  EXPECT_FLOAT_EQ(scaled.a, 2);
  EXPECT_FLOAT_EQ(scaled.tx, 10);
  EXPECT_FLOAT_EQ(scaled.ty, 0);
}

}  // namespace
}  // namespace lt::engine
