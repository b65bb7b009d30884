#include <gtest/gtest.h>

#include "lt/app/ui_command/arm_lookups.hpp"
#include "lt/app/ui_command/helpers/delivery_helpers.hpp"
#include "lt/app/ui_command/helpers/editing_helpers.hpp"
#include "lt/app/ui_command/helpers/hover_hints.hpp"
#include "lt/app/ui_command/helpers/pointer_helpers.hpp"
#include "lt/app/ui_command/helpers/window_helpers.hpp"
#include "lt/app/ui_command/list_outputs.hpp"

using namespace lt::app;
using lt::Json;
using namespace std::chrono_literals;

namespace {

Json json(std::string_view text) { return *lt::parse_json(text); }

}  // namespace

TEST(PointerHelpers, DoubleClicksRowsAndBins) {
  const auto t0 = ClickClock::now();
  const ClickMemory<std::string> object{std::string("a"), t0};
  EXPECT_TRUE(is_double_click_on_object(object, "a", t0 + 399ms));
  EXPECT_FALSE(is_double_click_on_object(object, "a", t0 + 400ms));
  EXPECT_FALSE(is_double_click_on_object(object, "b", t0 + 10ms));
  EXPECT_FALSE(is_double_click_on_kind(ClickMemory<std::uint8_t>{}, 0, t0));

  EXPECT_EQ(scale_param_name(std::nullopt), "scaleX");
  PropertyRow dash;
  dash.label = "-";
  dash.kind_text = "bool";
  EXPECT_EQ(row_display_name(&dash), std::string());
  EXPECT_FALSE(row_display_name(nullptr));
  EXPECT_FALSE(is_colour_row(&dash));
  dash.kind_text = "color";
  EXPECT_TRUE(is_colour_row(&dash));
  EXPECT_TRUE(is_effect_connect_row(&dash, "fx.e1.connect"));
  EXPECT_FALSE(is_effect_connect_row(&dash, "fx.e1.connected"));
  EXPECT_FALSE(is_effect_connect_row(nullptr, "fx.e1.connect"));

  const BreadcrumbSegment root{"Project", std::nullopt};
  EXPECT_EQ(lt::compact_json_text(*enter_bin_request(&root)), R"({"action":"enter","bin":null})");
  EXPECT_FALSE(enter_bin_request(nullptr));
  EXPECT_EQ(keep_if_inside(std::string("t"), {10, 20}, {0, 0, 10, 20}), std::string("t"));
  EXPECT_FALSE(keep_if_inside(std::string("t"), {10.5F, 20}, {0, 0, 10, 20}));
}

TEST(WindowHelpers, ValueFieldTextAndSharedStatus) {
  EXPECT_EQ(value_field_text(12.0000000001), std::string("12"));
  EXPECT_EQ(value_field_text(12.5), std::string("12.500"));
  EXPECT_EQ(value_field_text(2'000'000.0), std::string("2000000.000"));
  EXPECT_EQ(value_field_text(-3.0), std::string("-3"));
  EXPECT_FALSE(value_field_text(std::nullopt));

  SharedWorkerStatus shared;
  shared.status.first = "rendering";
  shared.started = std::chrono::steady_clock::now();
  auto reading = read_shared_status(&shared, shared.started + 1500ms);
  ASSERT_TRUE(reading && reading->status);
  EXPECT_EQ(reading->status->first, std::string("rendering"));
  EXPECT_FLOAT_EQ(reading->elapsed_seconds, 1.5F);
  shared.broken = true;
  reading = read_shared_status(&shared, shared.started + 2s);
  ASSERT_TRUE(reading);
  EXPECT_FALSE(reading->status);
  EXPECT_FLOAT_EQ(reading->elapsed_seconds, 2.0F);
  EXPECT_FALSE(read_shared_status(nullptr, shared.started));
}

TEST(HoverHints, BinsCrumbsAndTrackButtons) {
  EXPECT_EQ(bin_hint_name(std::nullopt), "Project root");
  const std::vector<BreadcrumbSegment> crumbs = {{"Project", std::nullopt}, {"Shots", "bin_2"}};
  EXPECT_EQ(breadcrumb_name(std::nullopt, crumbs), std::string("Project"));
  EXPECT_EQ(breadcrumb_name(std::string("bin_2"), crumbs), std::string("Shots"));
  EXPECT_FALSE(breadcrumb_name(std::string("bin_9"), crumbs));
  EXPECT_EQ(bin_index_by_id(std::string("b"), {{"a", "A"}, {"b", "B"}}), 1U);

  TrackHeaderRow row;
  row.track = 3;
  row.enable_centre = {100, 50};
  EXPECT_TRUE(track_enable_hit({}, &row, {110, 60}).hit);
  EXPECT_FALSE(track_enable_hit({}, &row, {110.5F, 60}).hit);
  EXPECT_EQ(track_enable_hit({true, 1}, &row, {0, 0}).track, 1U);
  row.name = {0, 0, 0, 20};
  EXPECT_FALSE(track_name_hit(&row, {0, 5}));
  row.strip = {200, 40, 30, 20};
  row.strip_button = 1;
  EXPECT_EQ(track_strip_button({}, &row, {210, 50}).code, 1);
  EXPECT_EQ(track_strip_button({0, 7}, &row, {210, 50}).track, 7U);
}

TEST(EditingHelpers, WordsTracksAndOrder) {
  EXPECT_TRUE(is_slot_fit_value(std::string("native")));
  EXPECT_FALSE(is_slot_fit_value(std::string("fill")));
  EXPECT_TRUE(is_slot_alpha_value(std::string("required")));
  EXPECT_FALSE(is_slot_alpha_value(std::nullopt));
  const Json reply = json(R"({"refusal": {"code": "bad-preset"}})");
  EXPECT_EQ(preset_refusal(&reply), json(R"({"code": "bad-preset"})"));
  EXPECT_FALSE(preset_refusal(nullptr));

  const std::vector<std::string> ids = {"t0", "t1", "t2"};
  EXPECT_EQ(track_for_row(0, ids, 3, 3), std::string("t2"));
  EXPECT_EQ(track_for_row(2, ids, 3, 3), std::string("t0"));
  EXPECT_EQ(track_for_row(5, ids, 3, 3), std::string("t2"));
  EXPECT_FALSE(track_for_row(0, {}, 3, 3));

  const auto t0 = ClickClock::now();
  const ClickMemory<ScreenPoint> point{ScreenPoint{0, 0}, t0};
  EXPECT_TRUE(is_path_point_double_click(point, {6, 0}, t0 + 100ms));
  EXPECT_FALSE(is_path_point_double_click(point, {6.5F, 0}, t0 + 100ms));

  // Rows of entry c, of entry a, without a key, of entry a again: a's rows, then c's, then the keyless one.
  const std::map<std::string, std::size_t> order = {{"a", 0}, {"b", 1}, {"c", 2}};
  EXPECT_EQ(animation_row_order_key("Glow", "fx.c.amount", order, std::nullopt), 2U);
  EXPECT_EQ(animation_row_order_key("Blur", "fx.a.size", order, std::nullopt), 0U);
  EXPECT_FALSE(animation_row_order_key("Opacity", "tr.p.opacity", order, std::nullopt));
  EXPECT_EQ(animation_row_order_key("B", "fx.b", order, std::nullopt), 1U);
  EXPECT_FALSE(animation_row_order_key("B", "FX.b.x", order, std::nullopt));
  EXPECT_EQ(animation_row_order_key("Stagger Text", "text.stagger", order, std::string("c")), 2U);

  const Json operands = json(R"([{"clips": [{"id": "x"}]}, {"op": "union"}, {"clips": [{"id": "y", "n": 1}]}])");
  ASSERT_NE(boolean_operand_clip(operands, "y"), nullptr);
  EXPECT_EQ((*boolean_operand_clip(operands, "y"))["n"], 1);
  EXPECT_EQ(boolean_operand_clip(operands, "z"), nullptr);
  EXPECT_EQ(operand_clips(&operands[1]), nullptr);
}

TEST(DeliveryHelpers, RepliesTargetsAndSentences) {
  const Json without = json(R"({"token": 5})");
  EXPECT_EQ(reply_options(&without), Json(nullptr));
  EXPECT_FALSE(reply_options(nullptr));
  EXPECT_FALSE(reply_token(&without));
  const ResolveTarget stored{2, 100.0, "V2"};
  EXPECT_TRUE(same_resolve_target(&stored, {2, 100.004, "V2"}));
  EXPECT_FALSE(same_resolve_target(&stored, {2, 100.02, "V2"}));
  EXPECT_FALSE(same_resolve_target(nullptr, stored));
  EXPECT_EQ(export_source_error(lt::failure(std::string("no tracks"))).error(),
            "export source is not a scene: no tracks");
  EXPECT_EQ(write_error_sentence(std::string("disk full"), "/tmp/a.json"),
            std::string("could not write /tmp/a.json: disk full"));
  EXPECT_EQ(saved_json_check(lt::parse_json("{")).error().rfind("the saved file is not valid JSON: ", 0), 0U);
}

TEST(ArmLookups, RowsCornersAndDockPeers) {
  const std::vector<ItemParamRow> rows = {
      {"tr.p.position", {10.0, 20.0}, {1}, {}},
      {"tr.p.scale", {}, {}, {{"tr.p.scaleX", {}, {}, {}}, {"tr.p.scaleY", {}, {}, {}}}},
  };
  EXPECT_EQ(find_param_row(&rows, "tr.p.scale"), std::pair(std::size_t{1}, std::size_t{0}));
  EXPECT_EQ(find_param_row(&rows, "tr.p.scaleY"), std::pair(std::size_t{1}, std::size_t{2}));
  EXPECT_FALSE(find_param_row(nullptr, "x"));
  EXPECT_EQ(key_corner_state(&rows, "tr.p.position", 10.4), 1);
  EXPECT_EQ(key_corner_state(&rows, "tr.p.position", 10.5), 2);
  EXPECT_EQ(key_corner_state(&rows, "tr.p.position", 20.0), 0);  // no flag recorded for that key
  EXPECT_EQ(key_corner_state(&rows, "center", 10.0), 1);         // through the placement alias
  EXPECT_EQ(key_corner_state(&rows, "position", 10.0), 2);       // no alias: exact keys only
  EXPECT_EQ(key_corner_state(nullptr, "center", 10.0), 2);
  EXPECT_EQ(find_clip_model(nullptr, "a"), nullptr);

  std::array<std::optional<dock::Node>, 3> roots;
  roots[2] = dock::Node{dock::Group{
      1, {dock::PanelId::layers, dock::PanelId::properties, dock::PanelId::deliver}, dock::PanelId::layers}};
  EXPECT_EQ(find_dock_peer(std::nullopt, roots, dock::PanelId::deliver), dock::PanelId::properties);
  EXPECT_EQ(find_dock_peer(std::nullopt, roots, dock::PanelId::layers), dock::PanelId::deliver);
  EXPECT_FALSE(find_dock_peer(std::nullopt, roots, dock::PanelId::canvas));
  EXPECT_EQ(find_dock_peer(dock::PanelId::tools, roots, dock::PanelId::layers), dock::PanelId::tools);
}

TEST(ListOutputs, HintsAndValuesKeepTheirOrder) {
  EXPECT_EQ(param_hints_to_json({}), Json::array());
  EXPECT_EQ(lt::compact_json_text(param_hints_to_json({{"b", "second"}, {"a", "first"}})),
            R"([{"member":"b","hint":"second"},{"member":"a","hint":"first"}])");
  EXPECT_EQ(lt::compact_json_text(key_values_to_json({{0, json("[1, 0, 0, 1]")}, {10, json(R"({"z": 1, "a": 2})")}})),
            R"([[1,0,0,1],{"z":1,"a":2}])");
}
