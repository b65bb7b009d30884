#include "lt/engine/stagger/relative_rows.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

std::vector<Keyframe> keys_of(std::string_view text) { return keyframes_from_json(parsed(text)); }

TEST(RelativeRows, ConversionsBothWays) {
  const RelativePlacement flat{};
  EXPECT_EQ(compact_json_text(*relative_from_absolute(RelativeParam::Scale, Json(3), Json(2), flat)), "[1.5,1.5]");
  EXPECT_EQ(compact_json_text(*absolute_from_relative(RelativeParam::Scale, parsed("[1.5, 1.5]"), Json(2), flat)),
            "3.0");
  EXPECT_EQ(compact_json_text(*relative_from_absolute(RelativeParam::Rotation, Json(90), Json(30), flat)), "60.0");
  EXPECT_FALSE(relative_from_absolute(RelativeParam::Opacity, Json(0.5), Json(0), flat));
  EXPECT_FALSE(relative_from_absolute(RelativeParam::Anchor, parsed("[1, 1]"), parsed("[0, 0]"), flat));
  EXPECT_FALSE(absolute_from_relative(RelativeParam::Scale, parsed("[1.2, 0.8]"), Json(1), flat));
  EXPECT_TRUE(absolute_from_relative(RelativeParam::Scale, parsed("[1.2, 1.2000000001]"), Json(1), flat));

  const RelativePlacement wide{0.0, 1.0, 16.0 / 9.0};
  const auto moved = relative_from_absolute(RelativeParam::Position, parsed("[0.6, 0.5]"), parsed("[0.5, 0.5]"), wide);
  ASSERT_TRUE(moved);
  EXPECT_NEAR((*moved)[0].get<double>(), 0.1, 1e-12);
  EXPECT_NEAR((*moved)[1].get<double>(), 0.0, 1e-12);
  const RelativePlacement turned{90.0, 1.0, 16.0 / 9.0};
  const auto rotated =
      relative_from_absolute(RelativeParam::Position, parsed("[0.6, 0.5]"), parsed("[0.5, 0.5]"), turned);
  EXPECT_NEAR((*rotated)[0].get<double>(), 0.0, 1e-12);
  EXPECT_NEAR((*rotated)[1].get<double>(), -0.1 * 16.0 / 9.0, 1e-12);

  const RelativePlacement odd{37.0, 1.7, 1.3};
  const auto there = relative_from_absolute(RelativeParam::Position, parsed("[0.9, 0.2]"), parsed("[0.4, 0.6]"), odd);
  const auto back = absolute_from_relative(RelativeParam::Position, *there, parsed("[0.4, 0.6]"), odd);
  EXPECT_NEAR((*back)[0].get<double>(), 0.9, 1e-12);
  EXPECT_NEAR((*back)[1].get<double>(), 0.2, 1e-12);
  EXPECT_FALSE(
      absolute_from_relative(RelativeParam::Position, *there, parsed("[0.4, 0.6]"), RelativePlacement{0, 1, 0}));
  EXPECT_EQ(compact_json_text(relative_twin_default(RelativeParam::Position)), "[0.5,0.5]");
  EXPECT_EQ(compact_json_text(relative_twin_default(RelativeParam::Anchor)), "[0.0,0.0]");
}

TEST(RelativeRows, RestingValueIsTheLongestSteadyRun) {
  const auto hold_then_move =
      keys_of(R"([{"frame": 0, "value": 5}, {"frame": 20, "value": 5}, {"frame": 30, "value": 9}])");
  EXPECT_EQ(compact_json_text(*prevailing_value(hold_then_move, std::nullopt, 0, 30, kRestingTolerance)), "5");
  const auto moving = keys_of(R"([{"frame": 0, "value": 0}, {"frame": 10, "value": 10}, {"frame": 20, "value": 7}])");
  EXPECT_EQ(compact_json_text(*prevailing_value(moving, std::nullopt, 0, 10, kRestingTolerance)), "7");
  EXPECT_EQ(compact_json_text(*prevailing_value(moving, std::nullopt, 10.2, 10.0, kRestingTolerance)), "7");
  EXPECT_EQ(compact_json_text(*prevailing_value({}, Json(4), 0, 10, kRestingTolerance)), "4");
  EXPECT_FALSE(prevailing_value({}, std::nullopt, 0, 10, kRestingTolerance));
  EXPECT_EQ(compact_json_text(*prevailing_value(moving, std::nullopt, -INFINITY, INFINITY, kRestingTolerance)), "7");
  const auto ties = keys_of(R"([{"frame": 10, "value": 1}, {"frame": 30, "value": 2}, {"frame": 30, "value": 3}])");
  EXPECT_EQ(compact_json_text(latest_keyframe_value(ties)), "3");
}

TEST(RelativeRows, TolerantMatch) {
  EXPECT_TRUE(json_values_match(parsed("[1, [2, 3.0000000001]]"), parsed("[1, [2, 3]]"), kRestingTolerance));
  EXPECT_FALSE(json_values_match(parsed(R"({"x": 1})"), parsed(R"({"x": 1.0000000001})"), kRestingTolerance));
  EXPECT_TRUE(json_values_match(Json(1), Json(1.0), kRestingTolerance));
  EXPECT_FALSE(json_values_match(parsed("[1]"), parsed("[1, 2]"), kRestingTolerance));
  EXPECT_FALSE(json_values_match(Json("1"), Json(1), kRestingTolerance));
}

}  // namespace
}  // namespace lt::engine
