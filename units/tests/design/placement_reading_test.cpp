#include "lt/units/design/placement_reading.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "design/design_fixtures.hpp"

namespace lt::units {
namespace {

using testing::group_values;
using testing::rectangle_values;

TEST(ReadPlacementKeys, LayoutBoxInOrder) {
  ObjectDesignValues rect = rectangle_values();
  rect.fill_colour = Json::array({1.0, 0.0, 0.0});
  rect.stroke_colour = Json::array({0.0, 0.0, 0.0, 0.5});
  EXPECT_EQ(compact_json_text(read_placement_keys(rect)),
            R"({"x":860.0,"y":490.0,"width":200.0,"height":100.0,"rotate":0.0,"scale":1.0,"opacity":1.0,)"
            R"("transformOrigin":"50% 50%","fill":"#ff0000","stroke":"#00000080"})");
}

TEST(ReadPlacementKeys, LeavesOutWhatCannotBeGiven) {
  ObjectDesignValues rect = rectangle_values();
  rect.has_box = false;
  rect.fill_colour = Json::array({1.0, 0.0});
  rect.stroke_colour = Json::array({1.0, 0.0, std::numeric_limits<double>::infinity()});
  EXPECT_EQ(compact_json_text(read_placement_keys(rect)),
            R"({"rotate":0.0,"scale":1.0,"opacity":1.0,"transformOrigin":"50% 50%"})");
  rect.has_box = true;
  rect.xy_note = "its parent p is not in this comp";
  const Json keys = read_placement_keys(rect);
  EXPECT_FALSE(keys.contains("x"));
  EXPECT_TRUE(keys.contains("width"));
}

TEST(ReadPlacementKeys, RotateScaleAndOriginForms) {
  ObjectDesignValues rect = rectangle_values();
  rect.rotation = -0.0000004;
  EXPECT_EQ(compact_json_text(read_placement_keys(rect)["rotate"]), "0.0");
  rect.rotation = 12.3456789;
  EXPECT_EQ(read_placement_keys(rect)["rotate"], -12.345679);
  rect.size = 2;
  EXPECT_EQ(compact_json_text(read_placement_keys(rect)["scale"]), "2.0");
  rect.size = 1;
  rect.scaleX = 2;
  rect.scaleY = 3;
  EXPECT_EQ(compact_json_text(read_placement_keys(rect)["scale"]), "[2.0,3.0]");
  rect.scaleX = 1;
  rect.scaleY = 1 + 1e-13;
  EXPECT_EQ(compact_json_text(read_placement_keys(rect)["scale"]), "1.0");
  rect.anchor = {-1, 1};
  EXPECT_EQ(read_placement_keys(rect)["transformOrigin"], "0% 0%");
}

TEST(ReadPlacementKeys, ContentBoxReportsScaledAndNaturalSizes) {
  ObjectDesignValues group = group_values();
  group.size = 2;
  group.scaleX = -1;
  group.box_size = {100, 50};
  group.content_centre = {10, 20};
  group.anchor = {0.2, -0.8};
  const Json keys = read_placement_keys(group);
  EXPECT_EQ(keys["width"], 200.0);
  EXPECT_EQ(keys["height"], 100.0);
  EXPECT_EQ(keys["naturalWidth"], 100.0);
  EXPECT_EQ(keys["naturalHeight"], 50.0);
  EXPECT_EQ(compact_json_text(keys["scale"]), "[-2.0,2.0]");
  EXPECT_EQ(keys["transformOrigin"], "50% 50%");
}

TEST(ReadPlacementKeys, TextKeysFollowTheOrigin) {
  ObjectDesignValues text = rectangle_values();
  text.text_offset = DesignVec2{0, 0};
  text.text_block_size = DesignVec2{100, 50};
  text.text = TextDesignState{};
  text.text->family = "Inter";
  text.fill_colour = Json::array({1.0, 1.0, 1.0});
  const Json keys = read_placement_keys(text);
  std::vector<std::string> names;
  for (const auto& item : keys.items()) names.push_back(item.key());
  const std::vector<std::string> expected{"x",          "y",         "width",           "height",        "rotate",
                                          "scale",      "opacity",   "transformOrigin", "letterSpacing", "fontFamily",
                                          "fontWeight", "fontStyle", "textAlign",       "verticalAlign", "whiteSpace",
                                          "overflow",   "face",      "lines",           "fill"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(keys["transformOrigin"], "50% 50%");
}

TEST(PlacementValuesReply, WrapsTheValuesWithFrameAndBox) {
  ObjectDesignValues rect = rectangle_values();
  rect.has_box = false;
  rect.box_label = "none";
  Json reply = placement_values_reply(rect);
  EXPECT_EQ(compact_json_text(reply["frame"]), R"({"width":1920.0,"height":1080.0,"fps":30.0})");
  EXPECT_EQ(reply["box"], "none");
  EXPECT_FALSE(reply.contains("relativeTo"));
  rect.relative_id = "p";
  reply = placement_values_reply(rect);
  std::vector<std::string> names;
  for (const auto& item : reply.items()) names.push_back(item.key());
  EXPECT_EQ(names, (std::vector<std::string>{"system", "space", "frame", "box", "relativeTo", "values"}));
  EXPECT_EQ(reply["system"], "design/1");
}

}  // namespace
}  // namespace lt::units
