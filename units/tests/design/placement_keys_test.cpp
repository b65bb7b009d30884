#include "lt/units/design/placement_keys.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace lt::units {
namespace {

TEST(PlacementKeys, SlotsAreExactNames) {
  EXPECT_EQ(design_key_slot("x"), 0);
  EXPECT_EQ(design_key_slot("transformOrigin"), 7);
  EXPECT_EQ(design_key_slot("stroke"), 9);
  for (const char* name : {"X", "center", " x", "z", "skew", "fontSize", ""}) {
    EXPECT_EQ(design_key_slot(name), kNoPlacementSlot) << name;
  }
}

TEST(PlacementKeys, ReservedAndUnsupportedNamesAreRefused) {
  const auto z = placement_key_info("z");
  ASSERT_TRUE(z);
  EXPECT_EQ(z->code, "reserved");
  EXPECT_EQ(z->why, "z (px toward the viewer) is reserved, not yet supported: 3D arrives in a later release");
  EXPECT_EQ(compact_json_text(z->valid),
            R"({"supported":["x","y","width","height","rotate","scale","opacity","transformOrigin","fill","stroke"]})");
  EXPECT_EQ(compact_json_text(z->example), R"({"key":"rotate","value":"45deg"})");
  EXPECT_EQ(placement_key_info("backfaceVisibility")->why,
            "backfaceVisibility (visible | hidden) is reserved, not yet supported: 3D arrives in a later release");

  const auto skew = placement_key_info("skewY");
  ASSERT_TRUE(skew);
  EXPECT_EQ(skew->code, "unsupported");
  EXPECT_EQ(skew->why,
            "skewY is not supported: the Fusion Transform has no skew, so neither Resolve nor After Effects output "
            "can carry it");
  EXPECT_EQ(compact_json_text(skew->example), R"({"key":"rotate","value":"10deg"})");
  for (const char* name : {"rotate", "skewx", ""}) EXPECT_FALSE(placement_key_info(name)) << name;
}

TEST(PlacementKeys, DeprecatedNamesGiveTheirNotice) {
  EXPECT_EQ(compact_json_text(*deprecated_placement_key("size")),
            R"({"key":"size","deprecated":true,"use":"scale","removedIn":"the release after next"})");
  EXPECT_EQ((*deprecated_placement_key("strokeSoftEdge"))["use"], "softEdge");
  EXPECT_FALSE(deprecated_placement_key("scaleX"));
  EXPECT_EQ(deprecated_placement_keys().size(), 13u);
}

TEST(PlacementKeys, OutOfRangeWritesPlainNumbersAndAnOpenBoundAsNull) {
  const auto opacity = out_of_range_refusal("opacity", 1.5, 1.0, 0.5);
  EXPECT_EQ(opacity.code, "out-of-range");
  EXPECT_EQ(opacity.why, "opacity: 1.5 is outside 0..1");
  EXPECT_EQ(compact_json_text(opacity.valid), R"({"range":[0.0,1.0]})");
  EXPECT_EQ(opacity.example, 0.5);
  EXPECT_EQ(out_of_range_refusal("opacity", 0.0001 - 1, 1.0, 0.5).why, "opacity: -0.9999 is outside 0..1");
  EXPECT_EQ(out_of_range_refusal("opacity", 1e300, 1.0, 0.5).why, "opacity: 1e+300 is outside 0..1");

  const auto width = out_of_range_refusal("width", -1, std::numeric_limits<double>::infinity(), "300px");
  EXPECT_EQ(width.why, "width: -1 is below 0");
  EXPECT_EQ(compact_json_text(width.valid), R"({"range":[0.0,null]})");
}

TEST(PlacementKeys, RowsFollowTheKeyTable) {
  const auto rows = placement_key_rows();
  EXPECT_EQ(rows[2].name, "width");
  EXPECT_EQ(compact_json_text(rows[2].range), "[0,null]");
  EXPECT_EQ(compact_json_text(rows[6].range), "[0,1]");
  EXPECT_EQ(rows[7].default_value, "50% 50%");
  EXPECT_EQ(stored_change("blend", 0.5), (StoredChange{"blend", 0.5}));
}

}  // namespace
}  // namespace lt::units
