#include <gtest/gtest.h>

#include "lt/app/host/helpers/graph_segments.hpp"
#include "lt/app/host/helpers/hint_boxes.hpp"
#include "lt/app/host/helpers/input_words.hpp"
#include "lt/app/host/helpers/panel_shapes.hpp"

using namespace lt::app;

TEST(InputWords, KeyCommandWords) {
  EXPECT_EQ(key_command_word({NamedKey::Backspace, ""}, false), "parent");
  EXPECT_EQ(key_command_word({NamedKey::Enter, ""}, true), "open");
  EXPECT_EQ(key_command_word({NamedKey::Tab, ""}, false), std::nullopt);
  EXPECT_EQ(key_command_word({NamedKey::Other, "a"}, true), "all");
  EXPECT_EQ(key_command_word({NamedKey::Other, "a"}, false), std::nullopt);
  EXPECT_EQ(key_command_word({NamedKey::Other, "A"}, true), std::nullopt);
}

TEST(InputWords, GuideAxisWords) {
  EXPECT_EQ(guide_axis_word("  Horizontal \t"), "y");
  EXPECT_EQ(guide_axis_word("V"), "x");
  EXPECT_EQ(guide_axis_word("x"), "x");
  EXPECT_EQ(guide_axis_word("horiz"), std::nullopt);
}

TEST(InputWords, ConfigFieldIndex) {
  EXPECT_EQ(config_field_index("endpoint"), 2u);
  EXPECT_EQ(config_field_index("maximum_package_bytes"), 13u);
  const auto refused = config_field_index("Endpoint");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().rfind("unknown field `Endpoint`, expected one of `schema`, `enabled`, ", 0), 0u);
  EXPECT_TRUE(refused.error().ends_with("`local_feed`, `maximum_package_bytes`"));
}

TEST(HintBoxes, FirstContainingBoxEdgesIncluded) {
  const std::vector<std::vector<HintBox>> boxes = {{{0, 0, 10, 10, "a"}}, {{5, 5, 10, 10, "b"}}, {}};
  EXPECT_EQ(hint_box_at(0, 3, 10, 10, boxes)->hint, "a");
  EXPECT_EQ(hint_box_at(1, 3, 10, 10, boxes)->hint, "b");
  EXPECT_EQ(hint_box_at(0, 3, 15.5f, 1, boxes), std::nullopt);
  EXPECT_EQ(hint_box_at(0, 9, 20, 20, boxes), std::nullopt);
}

TEST(GraphSegments, RecordsPerNeighbouringKeys) {
  const double times[] = {0, 10, 30};
  const double values[] = {1, 3, 2};
  const std::optional<std::array<double, 4>> eases[] = {std::array<double, 4>{0.1, 0.2, 0.3, 0.4}, std::nullopt};
  const uint8_t holds[] = {0, 1};
  std::vector<GraphSegmentRecord> out;
  graph_segment_records({times, values, eases, holds}, GraphView{0.01, 60, 0}, GraphRect{100, 0, 300, 50}, 0, 5, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].x1, 0.1);
  EXPECT_EQ(out[1].x1, 1.0 / 3.0);
  EXPECT_EQ(out[1].value_span, -1);
  EXPECT_EQ(out[1].time_span, 20);
  EXPECT_EQ(out[1].hold, 1);
  // zoom is raised to 0.05: 1200 frames across 300 pixels
  EXPECT_FLOAT_EQ(out[1].start_x, 102.5f);
  EXPECT_FLOAT_EQ(out[1].end_x, 107.5f);
}

TEST(PanelShapes, CornerWedges) {
  EXPECT_FALSE(cornered_panel_shape(0, 0, 0, 10, 4));
  EXPECT_FALSE(cornered_panel_shape(0, 0, 10, -1, 4));
  const auto panel = cornered_panel_shape(10, 20, 40, 6, 8);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->radius, 3.0f);
  for (const auto& wedge : panel->wedges) {
    ASSERT_EQ(wedge.size(), 55u);
    EXPECT_EQ(wedge[0], 0);
    EXPECT_EQ(wedge[54], 4);
  }
  EXPECT_EQ(panel->wedges[0][1], 10);                 // the top-left corner point
  EXPECT_FLOAT_EQ(panel->wedges[0][4], 10);           // arc starts at angle pi: (x, y + r)
  EXPECT_FLOAT_EQ(panel->wedges[0][5], 23);
  EXPECT_FLOAT_EQ(panel->wedges[2][4], 50);           // bottom-right starts at angle 0
  const auto flat = cornered_panel_shape(0, 0, 10, 10, -2);
  EXPECT_EQ(flat->radius, 0);
  EXPECT_FLOAT_EQ(flat->wedges[1][28], 10);
}

TEST(PanelShapes, SwitchKnob) {
  const auto half = switch_knob_shape(0, 0, 42, 22, true, true, 0.5f, 2);
  EXPECT_EQ(half.x, 15);
  EXPECT_EQ(half.y, 3);
  EXPECT_EQ(half.width, 12);
  EXPECT_EQ(half.height, 16);
  EXPECT_EQ(half.radius, 4);
  EXPECT_EQ(half.card_state, 0);
  const auto full = switch_knob_shape(0, 0, 42, 22, true, true, 1.0f, 9);
  EXPECT_EQ(full.x + full.width, 42 - 3);
  EXPECT_EQ(full.radius, 3);
  const auto off = switch_knob_shape(0, 0, 42, 22, false, false, -1, 3);
  EXPECT_EQ(off.card_state, 8);
  EXPECT_EQ(off.radius, 0);
  EXPECT_FLOAT_EQ(off.colour[0], srgb_to_linear(0x4E / 255.0f));
  EXPECT_FLOAT_EQ(srgb_to_linear(0.04045f), 0.04045f / 12.92f);
}
