// The unit tables of paint and effect parameters: shown value = stored x scale + offset.
#include "lt/app/design/design_units.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace lt::app {
namespace {

units::ObjectDesignValues frame(double width, double height) {
  units::ObjectDesignValues values;
  values.frame_size = {width, height};
  return values;
}

double shown(const std::optional<UnitConversion>& unit, double stored) { return stored * unit->scale + unit->offset; }

TEST(DesignUnits, ShownValuesOfTheTables) {
  const auto hd = frame(1920, 1080);
  const struct {
    std::optional<UnitConversion> unit;
    double stored;
    std::string_view text;
    double expected;
  } cases[] = {
      {effect_param_unit(hd, "colour", "contrast"), 0, "%", 100},
      {effect_param_unit(hd, "colour", "contrast"), -1, "%", 0},
      {effect_param_unit(hd, "shadow", "y"), 0.1, "px", -108},
      {effect_param_unit(hd, "blur", "size"), 10, "px", 11.5},
      {effect_param_unit(frame(3840, 2160), "blur", "size"), 10, "px", 23},
      {effect_param_unit(hd, "shadow", "softness"), 0.01, "px", 1920 * 0.433 * 0.01},
      {effect_param_unit(hd, "levels", "outwhite"), 1, "", 255},
      {effect_param_unit(hd, "chromatic", "angle"), 45, "°", 45},
      {effect_param_unit(hd, "glow", "secondaryAmount"), 0.5, "%", 50},
      {paint_param_unit(hd, "trim", "end"), 0.25, "%", 25},
      {paint_param_unit(hd, "shape.stroke", "dashGap"), 0.01, "px", 19.2},
      {paint_param_unit(hd, "text.outline", "gradientAspect"), 1, "%", 100},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.unit) << c.text << " " << c.expected;
    EXPECT_EQ(c.unit->unit, c.text);
    EXPECT_DOUBLE_EQ(shown(c.unit, c.stored), c.expected);
  }
  EXPECT_EQ(*effect_param_unit(hd, "stroke", "width"), (UnitConversion{"px", 1920, 0, 1920, 0}));
  EXPECT_EQ(*effect_param_unit(hd, "shadow", "y"), (UnitConversion{"px", -1080, 0, 1080, 0}));
}

TEST(DesignUnits, CornerRadiusNeedsTheObjectsOwnSize) {
  auto sized = frame(1920, 1080);
  sized.has_box = true;
  sized.box_size = {400, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_EQ(paint_param_unit(sized, "shape.geometry.line", "cornerRadius"), (UnitConversion{"px", 200, 0, 400, 0}));
  sized.box_size = {400, 100};
  EXPECT_EQ(paint_param_unit(sized, "shape.geometry.rectangle", "cornerRadius"), (UnitConversion{"px", 50, 0, 100, 0}));
  sized.box_size = {400, 0};
  EXPECT_FALSE(paint_param_unit(sized, "shape.geometry.rectangle", "cornerRadius"));
  EXPECT_FALSE(paint_param_unit(frame(1920, 1080), "shape.geometry.rectangle", "cornerRadius"));
}

TEST(DesignUnits, NamesMatchExactly) {
  const auto hd = frame(1920, 1080);
  EXPECT_FALSE(paint_param_unit(hd, "Trim", "start"));
  EXPECT_FALSE(paint_param_unit(hd, "shape.geometry.star", "points"));
  EXPECT_FALSE(effect_param_unit(hd, "Blur", "size"));
  EXPECT_FALSE(effect_param_unit(hd, "fx", "size"));  // kinds are 4 to 9 characters
  EXPECT_FALSE(effect_param_unit(hd, "blur", "amount"));
}

}  // namespace
}  // namespace lt::app
