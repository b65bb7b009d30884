#include "lt/units/motion_keys/closest_name.hpp"

#include <gtest/gtest.h>

#include <array>

namespace lt::units {
namespace {

TEST(ClosestName, PicksTheNearestWithinTheLimit) {
  constexpr std::array<std::string_view, 4> kArgs{"at", "delay", "duration", "ease"};
  constexpr std::array<std::string_view, 6> kPresets{"fade-in", "fade-up", "pop", "slide-left", "slide-right", "spin"};
  EXPECT_FALSE(closest_name("x", std::span<const std::string_view>{}));
  constexpr std::array<std::string_view, 1> kOpacity{"opacity"};
  EXPECT_EQ(closest_name("Opacity", kOpacity), "opacity");
  EXPECT_EQ(closest_name("durration", kArgs), "duration");
  EXPECT_FALSE(closest_name("fade", kPresets));
  EXPECT_EQ(closest_name("fade-", kPresets), "fade-in");
  EXPECT_EQ(closest_name("", kArgs), "at");
}

TEST(EditDistance, CountsCharactersNotBytes) {
  EXPECT_EQ(edit_distance("caf\u00e9", "cafe"), 1u);
  EXPECT_EQ(edit_distance("\u00c9", "\u00e9"), 1u);
  EXPECT_EQ(edit_distance("", "abc"), 3u);
  EXPECT_EQ(edit_distance("kitten", "sitting"), 3u);
}

}  // namespace
}  // namespace lt::units
