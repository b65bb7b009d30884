#include "lt/units/design/placement_setter.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "design/design_fixtures.hpp"

namespace lt::units {
namespace {

using testing::group_values;
using testing::rectangle_values;

constexpr std::uint8_t kX = 0, kY = 1, kWidth = 2, kHeight = 3, kRotate = 4, kScale = 5, kOpacity = 6, kOrigin = 7,
                       kFill = 8, kStroke = 9;

StoredChanges changes_of(std::uint8_t slot, const Json& value, const ObjectDesignValues& values) {
  auto changes = set_placement_key(slot, value, values);
  EXPECT_TRUE(changes) << value << ": " << (changes ? "" : changes.error().why);
  return changes ? *changes : StoredChanges{};
}

DesignRefusal refusal_of(std::uint8_t slot, const Json& value, const ObjectDesignValues& values) {
  auto changes = set_placement_key(slot, value, values);
  EXPECT_FALSE(changes) << value;
  return changes ? DesignRefusal{} : changes.error();
}

TEST(SetPlacementKey, XAndYWriteOnlyTheirCentre) {
  const ObjectDesignValues rect = rectangle_values();
  EXPECT_EQ(changes_of(kX, 100, rect), (StoredChanges{{"centerX", 200.0 / 1920}}));
  EXPECT_EQ(changes_of(kX, "50%", rect), (StoredChanges{{"centerX", 1060.0 / 1920}}));
  EXPECT_EQ(changes_of(kY, 490, rect), (StoredChanges{{"centerY", 0.5}}));
  EXPECT_EQ(refusal_of(kX, "10 px", rect).code, "space-in-unit");
  EXPECT_EQ(refusal_of(kX, "10 px", rect).why, "x: \"10 px\" has a space between the number and its unit");
}

TEST(SetPlacementKey, XAndYRefuseWithoutABoxOrAParent) {
  ObjectDesignValues rect = rectangle_values();
  rect.has_box = false;
  const auto no_box = refusal_of(kX, 100, rect);
  EXPECT_EQ(no_box.code, "needs-box");
  EXPECT_EQ(no_box.why,
            "x: this object has no measurable box at this frame (is it on screen, and is its font loaded?)");
  EXPECT_EQ(compact_json_text(no_box.example), R"({"key":"opacity","value":1})");

  rect.xy_note = "its parent p1 is not in this comp";
  const auto orphan = refusal_of(kY, "bad", rect);
  EXPECT_EQ(orphan.code, "not-settable");
  EXPECT_EQ(orphan.why, "y: its parent p1 is not in this comp");
  EXPECT_EQ(compact_json_text(orphan.valid),
            R"({"use":"the old keys centerX / centerY (fractions of the frame) until the parent is released"})");
  EXPECT_EQ(compact_json_text(orphan.example), R"({"key":"centerX","value":0.5})");
}

TEST(SetPlacementKey, LayoutSizeKeepsTheTopLeft) {
  const ObjectDesignValues rect = rectangle_values();
  EXPECT_EQ(changes_of(kWidth, 400, rect),
            (StoredChanges{{"shape.geometry.rectangle.width", 400.0 / 1920}, {"centerX", 1060.0 / 1920}}));
  const auto height = changes_of(kHeight, "50%", rect);
  ASSERT_EQ(height.size(), 2u);
  EXPECT_EQ(height[0], (StoredChange{"shape.geometry.rectangle.height", 0.28125}));
  EXPECT_EQ(height[1].key, "centerY");
  EXPECT_DOUBLE_EQ(height[1].value.get<double>(), 1 - 760.0 / 1080);
  EXPECT_EQ(changes_of(kWidth, 0, rect).size(), 2u);

  ObjectDesignValues ellipse = rect;
  ellipse.has_box = false;
  EXPECT_EQ(changes_of(kWidth, 400, ellipse), (StoredChanges{{"shape.geometry.rectangle.width", 400.0 / 1920}}));
}

TEST(SetPlacementKey, LayoutSizeRefusals) {
  ObjectDesignValues rect = rectangle_values();
  const auto negative = refusal_of(kWidth, -1, rect);
  EXPECT_EQ(negative.code, "out-of-range");
  EXPECT_EQ(negative.why, "width: -1 is below 0");
  EXPECT_EQ(compact_json_text(negative.valid), R"({"range":[0.0,null]})");
  EXPECT_EQ(negative.example, "300px");

  rect.size_note = "a picture is resized with scale in this release";
  const auto picture = refusal_of(kWidth, 100, rect);
  EXPECT_EQ(picture.code, "not-settable");
  EXPECT_EQ(picture.why, "width: a picture is resized with scale in this release");
  EXPECT_EQ(compact_json_text(picture.example), R"({"key":"width","value":"300px"})");

  rect.size_note.reset();
  rect.height_key.reset();
  const auto missing = refusal_of(kHeight, 100, rect);
  EXPECT_EQ(missing.why, "height: this object has no height");
  EXPECT_EQ(compact_json_text(missing.valid),
            R"x({"objects":["rectangle","ellipse","polygon","star","media","text (box)"]})x");
}

TEST(SetPlacementKey, ContentSizeWritesTheAxisScale) {
  ObjectDesignValues group = group_values();
  const auto wide = changes_of(kWidth, 200, group);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0], (StoredChange{"scaleX", 2.0}));
  EXPECT_EQ(wide[1].key, "centerX");
  EXPECT_DOUBLE_EQ(wide[1].value.get<double>(), 0.55);

  group.scaleX = -1;
  EXPECT_EQ(changes_of(kWidth, 200, group)[0], (StoredChange{"scaleX", -2.0}));

  group.scaleX = 1;
  group.size = 0;
  const auto flat = refusal_of(kWidth, 200, group);
  EXPECT_EQ(flat.code, "not-settable");
  EXPECT_EQ(flat.why, "width: its size is zero or its uniform scale is 0, so there is nothing to scale from");
  EXPECT_EQ(compact_json_text(flat.example), R"({"key":"scale","value":1})");

  group.size = 1;
  group.has_box = false;
  EXPECT_EQ(refusal_of(kHeight, 200, group).code, "needs-box");
}

TEST(SetPlacementKey, ContentBoxXMovesTheScaledBox) {
  ObjectDesignValues group = group_values();
  group.size = 2;  // top-left (400, 400)
  const auto moved = changes_of(kX, 500, group);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_DOUBLE_EQ(moved[0].value.get<double>(), 0.6);
}

TEST(SetPlacementKey, RotateScaleAndOpacity) {
  ObjectDesignValues rect = rectangle_values();
  EXPECT_EQ(changes_of(kRotate, 30, rect), (StoredChanges{{"angle", -30.0}}));
  EXPECT_EQ(changes_of(kRotate, "0.25turn", rect), (StoredChanges{{"angle", -90.0}}));
  EXPECT_FALSE(std::signbit(changes_of(kRotate, 0, rect)[0].value.get<double>()));

  EXPECT_EQ(changes_of(kScale, 2, rect), (StoredChanges{{"size", 2}}));
  EXPECT_EQ(changes_of(kScale, "150%", rect), (StoredChanges{{"size", 1.5}}));
  EXPECT_EQ(changes_of(kScale, -1, rect), (StoredChanges{{"size", -1}}));
  const StoredChanges per_axis{{"size", 1.0}, {"scaleX", 1.2}, {"scaleY", 0.8}};
  EXPECT_EQ(changes_of(kScale, Json::array({1.2, "80%"}), rect), per_axis);
  EXPECT_EQ(changes_of(kScale, "1.2 0.8", rect), per_axis);
  EXPECT_EQ(refusal_of(kScale, "1.2", rect).code, "unit-needed");
  EXPECT_EQ(refusal_of(kScale, "inf 1", rect).code, "bad-number");
  for (const Json& value : {Json::array(), Json::array({1, 2, 3}), Json("1 2 3")}) {
    const auto refusal = refusal_of(kScale, value, rect);
    EXPECT_EQ(refusal.code, "reserved") << value;
    EXPECT_EQ(compact_json_text(refusal.example), "[1.2,0.8]");
    EXPECT_EQ(compact_json_text(refusal.valid), R"({"forms":["1.2","\"120%\"","[1.2, 0.8]"]})");
  }
  rect.scaleX = 2;
  EXPECT_EQ(changes_of(kScale, 2, rect), (StoredChanges{{"size", 2}, {"scaleX", 1.0}}));

  EXPECT_EQ(changes_of(kOpacity, "50%", rect), (StoredChanges{{"blend", 0.5}}));
  EXPECT_EQ(changes_of(kOpacity, 1, rect), (StoredChanges{{"blend", 1}}));
  const auto bright = refusal_of(kOpacity, 1.5, rect);
  EXPECT_EQ(bright.code, "out-of-range");
  EXPECT_EQ(bright.why, "opacity: 1.5 is outside 0..1");
  EXPECT_EQ(bright.example, 0.5);
  EXPECT_EQ(refusal_of(kOpacity, -0.1, rect).why, "opacity: -0.1 is outside 0..1");
}

TEST(SetPlacementKey, TransformOrigin) {
  ObjectDesignValues rect = rectangle_values();
  EXPECT_EQ(compact_json_text(changes_of(kOrigin, "left top", rect)[0].value), "[-1.0,1.0]");
  EXPECT_EQ(compact_json_text(changes_of(kOrigin, "50% 50%", rect)[0].value), "[0.0,0.0]");
  rect.has_box = false;
  const auto no_box = refusal_of(kOrigin, "20px 30px", rect);
  EXPECT_EQ(no_box.code, "needs-box");
  EXPECT_EQ(no_box.why, "transformOrigin x in px needs a box with a size; use a percentage");

  ObjectDesignValues path = group_values();
  path.box_size = {100, 50};
  path.content_centre = {10, 20};
  EXPECT_EQ(compact_json_text(changes_of(kOrigin, "50% 50%", path)[0].value), "[0.2,-0.8]");
  path.box_size = {100, 0};
  EXPECT_EQ(compact_json_text(changes_of(kOrigin, "50% 50%", path)[0].value), "[0.0,0.0]");
}

TEST(SetPlacementKey, TextOriginIsMeasuredOnTheTextBlock) {
  ObjectDesignValues text = rectangle_values();
  text.text_offset = DesignVec2{0, 0};
  text.text_block_size = DesignVec2{100, 50};
  EXPECT_EQ(compact_json_text(changes_of(kOrigin, "50% 50%", text)[0].value), "[0.0,0.0]");
  EXPECT_EQ(compact_json_text(changes_of(kOrigin, "0% 0%", text)[0].value), "[-2.0,2.0]");
  text.has_box = false;
  EXPECT_EQ(refusal_of(kOrigin, "0px 0px", text).code, "needs-box");
  EXPECT_EQ(compact_json_text(changes_of(kOrigin, "0% 100%", text)[0].value), "[-1.0,-1.0]");
}

TEST(SetPlacementKey, Colours) {
  ObjectDesignValues rect = rectangle_values();
  EXPECT_EQ(changes_of(kFill, "#FF0000", rect), (StoredChanges{{"shape.fill.color", Json::array({1.0, 0.0, 0.0})}}));
  const auto translucent = changes_of(kFill, "#FF000080", rect);
  ASSERT_EQ(translucent[0].value.size(), 4u);
  EXPECT_EQ(translucent[0].value[3], 128 / 255.0);
  EXPECT_EQ(refusal_of(kStroke, "nope", rect).code, "bad-colour");

  ObjectDesignValues text = rect;
  text.stroke_key = "text.outline.color";
  EXPECT_EQ(changes_of(200, "black", text)[0].key, "text.outline.color");

  rect.fill_key.reset();
  const auto none = refusal_of(kFill, "#FF0000", rect);
  EXPECT_EQ(none.code, "not-settable");
  EXPECT_EQ(none.why, "fill: this object has no fill colour");
  EXPECT_EQ(compact_json_text(none.example), R"({"key":"fill","value":"#FF7A00"})");
}

TEST(SetPlacementKey, ValuesThatCannotBeStoredAreRefused) {
  ObjectDesignValues rect = rectangle_values();
  rect.frame_size = {0, 0};
  EXPECT_EQ(refusal_of(kWidth, 100, rect).code, "not-settable");
}

TEST(SetPlacementKeyPruned, DropsChangesTheObjectAlreadyHolds) {
  ObjectDesignValues rect = rectangle_values();
  rect.opacity = 0.5;
  EXPECT_TRUE(set_placement_key_pruned(kOpacity, 0.5, rect)->empty());
  rect.opacity = 0.5 + 1e-13;
  EXPECT_TRUE(set_placement_key_pruned(kOpacity, 0.5, rect)->empty());
  rect.size = 2;
  EXPECT_TRUE(set_placement_key_pruned(kScale, 2, rect)->empty());
  rect.size = 1;
  EXPECT_TRUE(set_placement_key_pruned(kWidth, 200, rect)->empty());
  EXPECT_EQ(set_placement_key_pruned(kWidth, 300, rect)->size(), 2u);
  EXPECT_EQ(set_placement_key_pruned(kOpacity, 2, rect).error().code, "out-of-range");

  EXPECT_TRUE(change_already_holds({"anchor", Json::array({0, 0})}, rect));
  rect.anchor = {0, 1e-9};
  EXPECT_FALSE(change_already_holds({"anchor", Json::array({0, 0})}, rect));
  EXPECT_FALSE(change_already_holds({"anchor", Json::array({0, "0"})}, rect));
  EXPECT_FALSE(change_already_holds({"blend", "1"}, rect));

  rect.fill_colour = Json::array({1.0, 0.0, 0.0});
  EXPECT_TRUE(set_placement_key_pruned(kFill, "red", rect)->empty());
  EXPECT_FALSE(change_already_holds({"shape.fill.color", Json::array({1, 0, 0})}, rect));
  rect.has_box = false;
  EXPECT_FALSE(change_already_holds({"shape.geometry.rectangle.width", 200.0 / 1920}, rect));
}

TEST(PlacementKeyName, IsTheInverseOfTheSlot) {
  for (std::uint8_t slot = 0; slot < 10; ++slot) EXPECT_EQ(design_key_slot(placement_key_name(slot)), slot);
  EXPECT_EQ(placement_key_name(7), "transformOrigin");
  EXPECT_EQ(placement_key_name(200), "stroke");
  EXPECT_EQ(missing_property_sentence("width"), "width: this object has no width");
}

}  // namespace
}  // namespace lt::units
