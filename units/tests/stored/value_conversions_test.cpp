#include "lt/units/stored/value_conversions.hpp"

#include <gtest/gtest.h>

#include "lt/units/stored/flat_names.hpp"
#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::frame;
using test::json;
using test::text;
using K = ConversionKind;

TEST(ValueConversions, KindsBothWays) {
  struct Case {
    K kind;
    const char* editing;
    const char* stored;
  } cases[] = {
      {K::Origin, "[0.0,0.0]", "[50.0,50.0]"},
      {K::Origin, "[-1.0,1.0]", "[0.0,0.0]"},
      {K::CornerRadius, "0.5", "25.0"},
      {K::Percent, "0.25", "25.0"},
      {K::Translate, "[0.5,0.25]", "[960.0,-270.0]"},
      {K::LineSpacing, "0.597", "0.8"},
      {K::ShadowSoftness, "0.0", "0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(value_to_stored(c.kind, json(c.editing), frame())), c.stored) << c.editing;
    EXPECT_EQ(text(value_from_stored(c.kind, json(c.stored), frame())), c.editing) << c.stored;
  }
}

TEST(ValueConversions, WrongShapesAndKindsGiveNone) {
  EXPECT_EQ(text(value_to_stored(K::Origin, json("[1,2,3]"), frame())), "none");
  EXPECT_EQ(text(value_from_stored(K::Origin, json("[50,50,50]"), frame())), "none");
  EXPECT_EQ(text(value_to_stored(K::FontSize, json(R"j("12px")j"), frame())), "none");
  EXPECT_EQ(text(value_from_stored(K::FontSize, json(R"j("12px")j"), frame())), "none");
  for (const K kind : {K::Copy, K::Length, K::Point, K::Angle, K::Colour, static_cast<K>(17)}) {
    EXPECT_FALSE(value_to_stored(kind, json("1"), frame()).has_value());
    EXPECT_FALSE(value_from_stored(kind, json("1"), frame()).has_value());
  }
  // Reading never refuses a quotient that is not finite: it becomes null.
  EXPECT_EQ(text(value_from_stored(K::FontSize, json("1e308"), frame(1e-300))), "null");
}

TEST(GradientValues, WritesPercentagesAndColourTexts) {
  const Json editing = json(R"j({"mode":"linear","start":[0.0,0.5],"end":[1.0,0.5],"stops":[
      {"p":0.5,"color":[0.01,0.01,0.01],"a":0.5},{"p":1.0,"color":[1,1,1],"a":1},{"p":0.0,"color":[0,0,0],"a":1.5}]})j");
  EXPECT_EQ(text(gradient_to_stored(editing, true)),
            R"j({"type":"linear","from":[0.0,50.0],"to":[100.0,50.0],"stops":[{"at":50.0,"color":"color(srgb 0.045 0.045 0.045 / 0.5)"},)j"
            R"j({"at":100.0,"color":"color(srgb 1 1 1 / 1)"},{"at":0.0,"color":"color(srgb 0 0 0 / 1.5)"}]})j");
  EXPECT_EQ(text(value_to_stored(K::Gradient, json(R"j({"mode":"radial","start":[0,0],"end":[1,1],"stops":[]})j"), frame())),
            R"j({"type":"radial","from":[0.0,0.0],"to":[100.0,100.0],"stops":[]})j");
}

TEST(GradientValues, WritingIsStrict) {
  for (const char* bad : {
           R"j({"start":[0,0],"mode":"linear","end":[1,1],"stops":[]})j",
           R"j({"mode":"linear","start":[0,0],"end":[1,1],"stops":[],"extra":1})j",
           R"j({"mode":"linear","start":[0,0],"end":[1,1],"stops":[{"p":0,"color":[0,0,0],"a":1,"q":2}]})j",
           R"j({"mode":"linear","start":[0,0],"end":[1,1],"stops":[{"p":0,"color":[1.0000001,0,0],"a":1}]})j",
           R"j({"mode":"linear","start":[0,0],"end":[1,1],"stops":[{"p":0,"color":[-0.1,0,0],"a":1}]})j",
           R"j({"mode":7,"start":[0,0],"end":[1,1],"stops":[]})j",
           R"j({"mode":"linear","start":[0],"end":[1,1],"stops":[]})j",
       }) {
    EXPECT_FALSE(gradient_to_stored(json(bad), false).has_value()) << bad;
  }
}

TEST(GradientValues, ReadingIsLenientAboutMembersButNotAboutColourText) {
  EXPECT_EQ(text(gradient_from_stored(json(R"j({"extra":1,"stops":[{"color":"color(srgb 1 0 0 / 1)","at":25,"x":0}],)j"
                                           R"j("to":[100,0],"from":[0,100],"type":{"odd":true}})j"))),
            R"j({"mode":{"odd":true},"start":[0.0,1.0],"end":[1.0,0.0],"stops":[{"p":0.25,"color":[1.0,0.0,0.0],"a":1.0}]})j");
  const auto read = gradient_from_stored(json(R"j({"type":"l","from":[0,0],"to":[0,0],"stops":[{"at":0,"color":"color(srgb 0.045 1.7 0 / 1)"}]})j"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ((*read)["stops"][0]["color"][0].get<double>(), 0.01);
  EXPECT_EQ((*read)["stops"][0]["color"][1].get<double>(), 1.0);
  for (const char* colour : {"color(srgb 1  0 0 / 1)", "color(srgb 1 0 0)", "COLOR(SRGB 1 0 0 / 1)", "color(srgb 1 0 0 /  1)",
                             "color(srgb inf 0 0 / 1)", "color(srgb 1 0 0 / nan)", "color(srgb 1 0 0 0 / 1)"}) {
    Json stored = json(R"j({"type":"l","from":[0,0],"to":[0,0],"stops":[{"at":0}]})j");
    stored["stops"][0]["color"] = colour;
    EXPECT_FALSE(gradient_from_stored(stored).has_value()) << colour;
  }
  EXPECT_FALSE(gradient_from_stored(json(R"j({"type":"l","from":[0,0],"stops":[]})j")).has_value());
  EXPECT_FALSE(gradient_from_stored(json(R"j({"from":[0,0],"to":[0,0],"stops":[]})j")).has_value());
}

TEST(FlatNames, TableShapeAndLookups) {
  ASSERT_EQ(FLAT_NAME_TABLE.size(), 189u);
  std::array<int, 17> per_kind{};
  for (const auto& row : FLAT_NAME_TABLE) ++per_kind[static_cast<std::size_t>(row.kind)];
  EXPECT_EQ(per_kind, (std::array<int, 17>{139, 13, 1, 4, 6, 1, 1, 1, 3, 1, 3, 1, 1, 5, 4, 1, 4}));
  // No (cap, param) or (cap, flat key) pair twice.
  for (std::size_t i = 0; i < FLAT_NAME_TABLE.size(); ++i) {
    for (std::size_t j = i + 1; j < FLAT_NAME_TABLE.size(); ++j) {
      const auto& a = FLAT_NAME_TABLE[i];
      const auto& b = FLAT_NAME_TABLE[j];
      EXPECT_FALSE(a.cap == b.cap && (a.param == b.param || a.flat_key == b.flat_key)) << a.cap << " " << a.param;
    }
  }
  struct Case {
    const char* cap;
    const char* param;
    const char* flat;
    K kind;
  } cases[] = {{"transform.placement", "position", "center", K::Point},
               {"transform.placement", "anchor", "transformOrigin", K::Origin},
               {"shape.geometry.rect", "cornerRadius", "borderRadius", K::CornerRadius},
               {"shape.geometry.star", "innerRadius", "innerRadius", K::Copy},
               {"text.fill", "color", "fill", K::Colour},
               {"text.outline", "thickness", "strokeWidth", K::Length},
               {"glow", "secondaryAmount", "secondaryStrength", K::Copy},
               {"shadow", "y", "offsetY", K::OffsetY},
               {"colour", "gain", "brightness", K::Copy}};
  for (const auto& c : cases) {
    const auto forward = flat_key_for_param(c.cap, c.param);
    ASSERT_TRUE(forward.has_value()) << c.cap << " " << c.param;
    EXPECT_EQ(forward->flat_key, c.flat);
    EXPECT_EQ(forward->kind, c.kind);
    const auto back = param_for_flat_key(c.cap, c.flat);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->param, c.param);
  }
  EXPECT_FALSE(flat_key_for_param("shape.geometry", "cornerRadius").has_value());
  EXPECT_TRUE(flat_key_for_param("shape.geometry", "width").has_value());
  EXPECT_FALSE(flat_key_for_param("transform.placement", "skew").has_value());
  EXPECT_FALSE(flat_key_for_param("bloom", "size").has_value());
  EXPECT_EQ(container_prefix_of("effects"), "fx");
  EXPECT_FALSE(container_prefix_of("extras").has_value());
}

}  // namespace
}  // namespace lt::units
