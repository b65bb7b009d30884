#include "lt/app/host/helpers/property_key_match.hpp"

#include <gtest/gtest.h>

using namespace lt::app;

TEST(PropertyKeyMatch, NamesAliasesAndClipKeys) {
  const ParamRowKeys rotation{"tr.P.rotation", "rotation", "rotation"};
  const ParamRowKeys position{"tr.P.position", "position", "position"};
  const ParamRowKeys easing{"tr.P.scaleX", "scaleX", "easing"};
  EXPECT_TRUE(property_key_matches(nullptr, rotation, "  Angle "));
  EXPECT_TRUE(property_key_matches(nullptr, position, "x"));
  EXPECT_TRUE(property_key_matches(nullptr, easing, "easing"));
  EXPECT_TRUE(property_key_matches(nullptr, easing, "P.scaleX"));
  EXPECT_FALSE(property_key_matches(nullptr, easing, "leX"));
  EXPECT_FALSE(property_key_matches(nullptr, easing, "ScaleX"));
  EXPECT_FALSE(property_key_matches(nullptr, rotation, "spin"));

  const auto clip = lt::engine::read_clip_model(*lt::parse_json(
      R"({"id":"c","containers":{"transform":{"entries":[{"id":"P","cap":"transform.placement"}]}}})"));
  EXPECT_TRUE(property_key_matches(&clip, {"tr.P.position", "pos", "m"}, "Position"));
  EXPECT_TRUE(property_key_matches(&clip, {"tr.P.position", "pos", "m"}, "center"));
  EXPECT_FALSE(property_key_matches(&clip, {"tr.P.scaleY", "sy", "m"}, "scaleX"));
}
