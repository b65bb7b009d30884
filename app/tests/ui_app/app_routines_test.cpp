// The small App-level rules: field kinds and their stored names, list rules, job counting, developer
// switches and the draft decision, and the parameter value readers.
#include <gtest/gtest.h>

#include <latch>
#include <limits>

#include "app_fixtures.hpp"
#include "host/support/test_support.hpp"
#include "lt/app/ui_app/command_lookups.hpp"
#include "lt/app/ui_app/field_kinds.hpp"
#include "lt/app/ui_app/job_counting.hpp"
#include "lt/app/ui_app/list_rules.hpp"
#include "lt/app/ui_app/param_readers.hpp"
#include "lt/app/ui_app/parent_space.hpp"
#include "lt/app/ui_app/process_values.hpp"
#include "lt/app/ui_app/report_rows.hpp"
#include "lt/app/ui_app/row_lookups.hpp"

using namespace lt::app;
using lt::Json;
using lt::app::testing::doc;
using lt::app::testing::opened;
using lt::app::testing::project_with_tracks;

TEST(FieldKinds, StoredNamesReadBackExactly) {
  const std::pair<FieldId, std::string_view> cases[] = {
      {{FieldKind::Row, 3}, R"({"Row":3})"},
      {{FieldKind::Block, 0, PaintSlot::Hex}, R"({"Block":"Hex"})"},
      {{FieldKind::Block, 0, PaintSlot::DashGap}, R"({"Block":"DashGap"})"},
      {{FieldKind::Rename, 0}, R"("Rename")"},
      {{FieldKind::Launcher, 2}, R"({"Launcher":2})"},
  };
  for (const auto& [id, text] : cases) {
    EXPECT_EQ(lt::compact_json_text(field_id_to_json(id)), text);
    auto back = field_id_from_json(doc(text));
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, id);
  }
  for (std::string_view refused : {R"("Block")", R"("rename")", R"({"Row":-1})", R"({"Block":"hex"})",
                                   R"({"Rename":1})", R"({"Row":1,"Format":2})", "3"}) {
    EXPECT_FALSE(field_id_from_json(doc(refused))) << refused;
  }
  // The session snapshot reads the same form, so its refusals are in the record readers' words.
  EXPECT_EQ(field_id_from_json(doc(R"("Block")")).error(), "invalid type: unit variant, expected newtype variant");
  EXPECT_EQ(field_id_from_json(doc(R"({"Block":"hex"})")).error(),
            "unknown variant `hex`, expected one of `Hex`, `Width`, `DashLength`, `DashGap`");
  TextField field;
  field.undo = {"a"};
  field.anchor = 1;
  field.editing = true;
  set_text_field_value(field, {FieldKind::Console, 0}, "äöü");
  EXPECT_EQ(field.caret, 3u);
  EXPECT_FALSE(field.anchor);
  EXPECT_TRUE(field.undo.empty());
  EXPECT_FALSE(field.editing);
  set_text_field_value(field, {FieldKind::Console, 0}, "");
  EXPECT_EQ(field.caret, 0u);
}

TEST(ListRules, ShippedRowsPruningEasingsAndFaces) {
  std::vector<lt::engine::ParamSpec> specs(3);
  specs[0].id = "text.fill";
  specs[0].param = "color";
  specs[0].status = "shipped";
  specs[1].status = "Shipped";
  specs[2].status = "shipped ";
  const Json rows = shipped_parameter_rows(std::span<const lt::engine::ParamSpec>(specs));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(
      lt::compact_json_text(rows[0]),
      R"({"cap":"text.fill","param":"color","label":"","section":"","type":"","default":null,"options":null,"keyframeable":true,"keywords":[]})");

  Json properties = doc(R"({"src.e1.color": 1, "src.e10.color": 2, "fx.src.e1.x": 3, "a~geometry~b": 4})");
  prune_source_properties(properties, std::vector<std::string>{"e1"});
  prune_geometry_properties(properties);
  EXPECT_EQ(lt::compact_json_text(properties), R"({"src.e10.color":2,"fx.src.e1.x":3})");

  const auto handles = [](double x1) { return std::array<Json, 4>{x1, 0.1, 0.25, 1}; };
  using K = SharedEasing::Kind;
  EXPECT_EQ(shared_key_easing(std::vector<KeyEasing>{}).kind, K::none);
  EXPECT_EQ(
      shared_key_easing(std::vector<KeyEasing>{{std::nullopt, handles(0.25)}, {std::nullopt, handles(0.25005)}}).kind,
      K::curve);
  EXPECT_EQ(
      shared_key_easing(std::vector<KeyEasing>{{std::nullopt, handles(0.25)}, {std::nullopt, handles(0.2502)}}).kind,
      K::mixed);
  EXPECT_EQ(shared_key_easing(std::vector<KeyEasing>{{"Hold", handles(0)}, {std::nullopt, handles(0)}}).kind, K::mixed);
  EXPECT_EQ(shared_key_easing(std::vector<KeyEasing>{{"hold", handles(0)}, {"HOLD", handles(1)}}).kind, K::hold);

  EXPECT_EQ(font_face_key("SemiBold").weight_class, 3);
  EXPECT_EQ(font_face_key("ExtraLight").weight_class, 1);
  EXPECT_EQ(font_face_key("Thin").weight_class, 6);
  EXPECT_LT(font_face_key("Black"), font_face_key("Bold Italic"));
  EXPECT_LT(font_face_key("Normal"), font_face_key("Regular"));
}

TEST(JobCounting, EveryPathLowersTheCounterOnce) {
  const std::uint64_t before = job_count(JobKind::feed);
  {
    JobGuard first = job_kind_for_name("feed");
    JobGuard second = job_kind_for_name("feed");
    EXPECT_EQ(job_count(JobKind::feed), before + 2);
    JobGuard moved = std::move(first);
    moved.release();
    moved.release();
    EXPECT_EQ(job_count(JobKind::feed), before + 1);
  }
  EXPECT_EQ(job_count(JobKind::feed), before);
  EXPECT_EQ(job_kind_for_name("Feed").kind(), JobKind::file);

  std::latch started(1);
  std::latch finish(1);
  std::latch failed(1);
  ASSERT_TRUE(spawn_counted_job(JobGuard(JobKind::bridge), [&] {
    started.count_down();
    finish.wait();
    failed.count_down();
    throw std::runtime_error("the job fails");
  }));
  started.wait();
  EXPECT_EQ(job_count(JobKind::bridge), 1u);
  finish.count_down();
  failed.wait();
  for (int k = 0; k < 1000 && job_count(JobKind::bridge) != 0; ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(job_count(JobKind::bridge), 0u);
  EXPECT_EQ(job_count(JobKind::scan), 0u);
}

TEST(ProcessValues, SwitchesCompareExactly) {
  const auto switches = [](std::map<std::string, std::string> env) {
    return read_developer_switches([env](const std::string& name) -> std::optional<std::string> {
      const auto found = env.find(name);
      return found == env.end() ? std::nullopt : std::optional(found->second);
    });
  };
  EXPECT_FALSE(switches({{"LUMATROPE_R77_SYNC", "true"}}).sync_canvas);
  EXPECT_FALSE(switches({{"LUMATROPE_R77_SYNC", " 1"}}).sync_canvas);
  EXPECT_TRUE(switches({{"LUMATROPE_R77_SYNC", "1"}}).sync_canvas);
  EXPECT_EQ(switches({{"LUMATROPE_R77_DRAFT_DIV", "0.5"}}).draft_divisor, 2.0F);
  EXPECT_EQ(switches({{"LUMATROPE_R77_DRAFT_DIV", "x"}}).draft_divisor, 2.0F);
  EXPECT_EQ(switches({{"LUMATROPE_R77_DRAFT_DIV", "1"}}).draft_divisor, 1.0F);
  EXPECT_EQ(switches({{"LUMATROPE_R77_DRAFT_MS", "-5"}}).draft_threshold_ms, -5.0F);
  EXPECT_EQ(switches({{"LUMATROPE_R77_DRAFT_MS", "ten"}}).draft_threshold_ms, 10.0F);
  EXPECT_EQ(switches({{"LUMATROPE_C218", "OLD"}}).canvas_sizing_mode, CanvasSizingMode::normal);
  EXPECT_EQ(switches({{"LUMATROPE_C218", "nosnap"}}).canvas_sizing_mode, CanvasSizingMode::no_snap);
  EXPECT_EQ(switches({{"LUMATROPE_E17", "old\xff"}}).old_supersampling, false);
  EXPECT_EQ(&run_instance_id(), &run_instance_id());

  DraftGate gate;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(decide_draft(gate, false, "a", t0));  // not enabled
  gate.enabled = true;
  EXPECT_FALSE(decide_draft(gate, false, "a", t0));  // first key: no change
  EXPECT_TRUE(decide_draft(gate, false, "b", t0));   // changed, no picture timed yet
  EXPECT_TRUE(decide_draft(gate, false, "b", t0 + std::chrono::milliseconds(50)));
  EXPECT_FALSE(decide_draft(gate, false, "b", t0 + std::chrono::milliseconds(150)));
  note_full_picture_time(gate, 4);
  note_full_picture_time(gate, 8);
  EXPECT_EQ(gate.full_picture_ms, 6.0F);
  EXPECT_FALSE(decide_draft(gate, false, "c", t0));  // fast canvas: no draft
  EXPECT_FALSE(decide_draft(gate, true, "d", t0));
}

TEST(ParamReaders, ValuesAndForms) {
  App app = opened(project_with_tracks(R"([{"id": "t1", "clips": [{"id": "a", "objectType": "shape", "duration": 50,
    "properties": {"centerX": {"keyframes": [{"frame": 0, "value": 0}, {"frame": 10, "value": 1}]},
                   "centerY": {"keyframes": [], "static": 0.25}, "opacity": {"keyframes": [], "static": 0.5},
                   "size": {"keyframes": [{"frame": 0, "value": 3}]}}}]}])"));
  EXPECT_FALSE(active_param_static_value(app, "opacity"));
  app.active_row = 0;
  EXPECT_EQ(active_param_static_value(app, "opacity"), Json(0.5));
  EXPECT_FALSE(active_param_static_value(app, "size"));
  const lt::engine::ClipModel* object = find_active_object(app);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(param_value_or_pair_at(object, "center", 5), doc("[0.5, 0.25]"));
  EXPECT_FALSE(param_value_or_pair_at(nullptr, "center", 5));

  const Json keys =
      doc(R"([{"frame": "x"}, {"frame": 10, "value": 1}, {"frame": 10.0000005, "value": 2}, {"frame": 20}])");
  EXPECT_EQ(keyframe_value_at(keys, 10), Json(1));
  EXPECT_EQ(keyframe_value_at(keys, 20), Json(nullptr));
  EXPECT_FALSE(keyframe_value_at(keys, 30));

  app.selected_clip_json = doc(R"({"textProps": {"boxWidth": 0.7}})");
  const Json with_static_value = doc(R"({"src.t.width": {"staticValue": 0.8}})");
  const Json with_text = doc(R"({"src.t.width": {"static": "auto"}, "b.width": {"static": 0.1}})");
  EXPECT_EQ(text_box_size_value(&with_static_value, app, ".width", "boxWidth"), 0.8);
  EXPECT_EQ(text_box_size_value(&with_text, app, ".width", "boxWidth"), 0.7);
  app.selected_clip_json.reset();
  EXPECT_EQ(text_box_size_value(nullptr, app, ".width", "boxWidth"), 0.5);

  EXPECT_EQ(reply_audio_count(doc(R"({"audio": 2.5})")), 0);
  EXPECT_EQ(reply_audio_count(doc(R"({"audio": "3"})")), 0);
  EXPECT_EQ(reply_audio_count(doc(R"({"audio": -1})")), -1);
  EXPECT_EQ(reply_audio_count(doc("{}")), 0);
  EXPECT_TRUE(is_position_param_name("tr.p.centerX"));
  EXPECT_FALSE(is_position_param_name("positionZ"));
  EXPECT_FALSE(is_position_param_name("centre"));
  EXPECT_EQ(lt::compact_json_text(static_property_json(12)), R"({"keyframes":[],"static":12})");
  EXPECT_EQ(pair_param_json(1, {0.5, 0.75}), Json(0.75));
  EXPECT_EQ(lt::compact_json_text(rect_json_array(1.5F, 0, 2, 3)), "[1.5,0.0,2.0,3.0]");
  const Json moved = canvas_point_to_center(0.5, 0.5, 1, 1, 1, 90, 1.0, 0.5);
  EXPECT_NEAR(moved[0].get<double>(), 0.5, 1e-12);
  EXPECT_NEAR(moved[1].get<double>(), 1.0, 1e-12);
}

TEST(CommandLookups, WordsNamesAndTrees) {
  EXPECT_EQ(column_mode_word("cycle", 2), 0);
  EXPECT_EQ(column_mode_word("toggle", 0), 1);
  EXPECT_FALSE(column_mode_word("Show", 0));
  EXPECT_EQ(panel_word(" Templates "), 1);
  EXPECT_FALSE(panel_word("layer"));
  EXPECT_FALSE(panel_word(""));
  EXPECT_EQ(shifted_frame(2.5, 10), 13.0);
  EXPECT_EQ(named_number({{"a", 1}, {"b", 2}, {"b", 3}}, "b"), 2.0);
  EXPECT_EQ(named_number({}, "b"), 0.0);
  EXPECT_TRUE(tree_has_video(doc(R"({"kind": "group", "children": [{"kind": "audio"}, {"kind": "video"}]})")));
  EXPECT_FALSE(tree_has_video(doc(R"({"kind": "Video"})")));
  const LayerNode tree{
      "root", "group", {{"n", "nestedTimeline", {{"x", "shape", {}}}}, {"g", "group", {{"y", "shape", {}}}}}};
  EXPECT_TRUE(is_group_with_children(tree, "g"));
  EXPECT_FALSE(is_group_with_children(tree, "n"));
  EXPECT_FALSE(is_group_with_children(tree, "y"));
  EXPECT_EQ(stackable_panel_by_name("layers"), 5);
  EXPECT_FALSE(stackable_panel_by_name("Layers"));
  EXPECT_FALSE(stackable_panel_by_name("canvas"));
  EXPECT_TRUE(deliver_settings_known(doc("{}")));
  EXPECT_FALSE(deliver_settings_known(doc(R"({"viewer": 1, "foo": 2})")));
  EXPECT_EQ(optional_bool_arg(doc(R"({"on": null})"), "on").value(), std::nullopt);
  EXPECT_EQ(optional_bool_arg(doc(R"({"on": 1})"), "on").error(), "on is true or false");
  EXPECT_EQ(parse_pixels_mode("crisp"), PixelsMode::vector);
  EXPECT_FALSE(parse_pixels_mode("pixels"));
}

TEST(CommandLookups, ObjectsTracksAndFrames) {
  App app = opened(project_with_tracks(R"([
    {"id": "t1", "clips": [{"id": "a", "duration": 9, "left": 4, "sourceIn": 2,
      "containers": {"effects": {"entries": [{"id": "b1", "cap": "blur"}, {"id": "g", "cap": "glow"}, {"id": "b2", "cap": "blur"}]}},
      "properties": {"centerX": {"keyframes": [], "static": 0.1}, "tr.p.blend": {"keyframes": [], "static": "add"}}}]},
    {"id": "t2", "clips": []}, {"id": "t3", "locked": true, "clips": []}, {"id": "t4", "clips": []}])"));
  EXPECT_EQ(effect_ids_of_kind(app.scene.get(), "a", "blur"), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_TRUE(effect_ids_of_kind(app.scene.get(), "zz", "blur").empty());
  EXPECT_EQ(clip_frame_offset(app.scene.get(), "a"), -2.0);
  EXPECT_FALSE(clip_frame_offset(nullptr, "a"));
  std::vector<std::size_t> cursor{3, 2, 1, 0};  // walked from the end: 0, 1, 2, 3
  EXPECT_EQ(free_track_below(cursor, app, 0), 1u);
  EXPECT_EQ(free_track_below(cursor, app, 0), 3u);
  EXPECT_FALSE(free_track_below(cursor, app, 0));
  app.active_row = 0;
  const lt::engine::ClipModel* a = find_active_object(app);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(next_blend_key(*a), "tr.p.blend");
  EXPECT_EQ(present_param_value_at(*a, 0, "centerX"), Json(0.1));
  EXPECT_FALSE(present_param_value_at(*a, 0, "centerY"));
}

TEST(ReportRows, PreflightGroupsNamesAndLabels) {
  Json rows = Json::array();
  preflight_row(rows, "a", Json(nullptr), "exactly", std::nullopt);
  preflight_row(rows, "b", Json(false), "approximately", std::string("close"));
  preflight_row(rows, "c", Json(1), "n/a", std::nullopt);
  preflight_row(rows, "d", Json(1), "unsupported", std::nullopt);
  EXPECT_EQ(
      lt::compact_json_text(rows),
      R"([{"key":"a","status":"exact","detail":"exactly"},)"
      R"({"key":"b","status":"approximate","value":false,"note":"close","detail":"approximately"},)"
      R"({"key":"c","status":"unsupported","value":1,"detail":"n/a"},{"key":"d","status":"unsupported","value":1}])");

  std::vector<KeyedValueGroup> groups;
  add_keyed_value(groups, 12, std::nullopt, "opacity", 0.1234567);
  add_keyed_value(groups, 12, std::nullopt, "x", -0.0000001);
  add_keyed_value(groups, 12, std::string("a"), "opacity", 1);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(lt::compact_json_text(groups[0].values), R"({"opacity":0.123457,"x":0.0})");

  const auto folder = lt::app::testing::scratch_folder("audio-names");
  for (std::string_view name : {"mix.wav", "mix_2.wav", "audio"}) lt::app::testing::write_text(folder / name, "");
  EXPECT_EQ(free_audio_output_path(AudioCollision::keep_both, folder / "mix.wav").value(), folder / "mix_3.wav");
  EXPECT_EQ(free_audio_output_path(AudioCollision::keep_both, folder / "audio").value(), folder / "audio_2.wav");
  EXPECT_EQ(free_audio_output_path(AudioCollision::overwrite, folder / "mix.wav").value(), folder / "mix.wav");
  EXPECT_EQ(free_audio_output_path(AudioCollision::refuse, folder / "mix.wav").error(),
            "audio output already exists: " + (folder / "mix.wav").string());
  EXPECT_EQ(free_audio_output_path(AudioCollision::refuse, folder / "new.wav").value(), folder / "new.wav");
  std::filesystem::remove_all(folder);

  EXPECT_EQ(capitalise_first("ßtraße"), "SStraße");
  EXPECT_EQ(capitalise_first("é"), "É");
  EXPECT_EQ(capitalise_first(""), "");
}

TEST(RowLookups, RowsRangesAndRelations) {
  std::vector<ParamRow> rows(3);
  rows[1].key = "k";
  rows[1].label = "first";
  rows[2].key = "k";
  EXPECT_EQ(param_row_index(rows, "k"), 1u);
  EXPECT_EQ(param_row_label_or(rows, param_row_index(rows, "k"), "x"), "first");
  EXPECT_EQ(param_row_label_or(rows, param_row_index(rows, "none"), "x"), "x");

  std::vector<PropertyRow> properties(3);
  properties[0].kind = 2;
  properties[0].value_text = "-";
  properties[1].kind = 3;
  properties[1].value_text = "--";
  properties[2].kind = 3;
  properties[2].first_owner = "comp";
  properties[2].value_text = "owned";
  EXPECT_EQ(property_row_value_by_kind(properties, 2), "");
  EXPECT_EQ(property_row_value_by_kind(properties, 3), "--");
  EXPECT_EQ(property_row_value_by_owner(properties, std::string("comp"), std::nullopt, 3), "owned");
  EXPECT_EQ(property_row_value_by_owner(properties, std::nullopt, std::string("x"), 3), "");

  EXPECT_EQ(fit_value_to_range({4, std::nullopt, std::nullopt}, -30), 330.0);
  EXPECT_EQ(fit_value_to_range({4, std::nullopt, std::nullopt}, 725), 5.0);
  EXPECT_EQ(fit_value_to_range({4, std::nullopt, 0.0}, 725), 725.0);
  EXPECT_EQ(fit_value_to_range({7, 0.0, 10.0}, 10.6), 10.0);
  EXPECT_EQ(fit_value_to_range({5, 0.0, 1.0}, 7), 7.0);

  RelationRecord relation;
  relation.children = {"a", "b"};
  EXPECT_EQ(relation_row_value(relation, "parent", "children"), "a, b");
  EXPECT_FALSE(relation_row_value(relation, "mask", "maskedBy"));
  EXPECT_EQ(relation_row_value(relation, "mask", "invert"), "off");
  EXPECT_FALSE(relation_row_value(relation, "mask", "span"));
}

TEST(ParentSpace, ChainsAndNewParents) {
  const Placement child{0.3, 0.6, 2, 1, 0, 0, 15};
  const Placement neutral{0.5, 0.5, 1, 1, 0, 0, 0};
  const Placement out = compose_parent_chain(child, 16.0 / 9.0, {neutral});
  EXPECT_NEAR(out.x, child.x, 1e-12);
  EXPECT_NEAR(out.y, child.y, 1e-12);
  EXPECT_EQ(out.rotation, 15.0);

  // Into a rotated, scaled parent and back out again lands where it started.
  const Placement parent{0.7, 0.2, 2, 0.5, 0.1, -0.1, 30};
  const Placement inside = into_parent_space(child, 16.0 / 9.0, std::nullopt, parent);
  const Placement back = compose_parent_chain(inside, 16.0 / 9.0, {parent});
  EXPECT_NEAR(back.x, child.x, 1e-9);
  EXPECT_NEAR(back.y, child.y, 1e-9);
  EXPECT_NEAR(back.scale_x, child.scale_x, 1e-12);
  EXPECT_NEAR(back.rotation, child.rotation, 1e-12);

  const Placement flat{0.5, 0.5, 0, 1, 0, 0, 0};
  const Placement into_flat = into_parent_space(child, 1, std::nullopt, flat);
  EXPECT_TRUE(std::isfinite(into_flat.x));
  EXPECT_EQ(into_flat.scale_x, 2 / 1e-6);

  Json clip = doc(R"({"id": "c", "hidden": true, "shape": {"params": {}, "booleanTree": {}, "kind": "path"}})");
  ASSERT_TRUE(release_operand_into_clip(clip, "Path", true, doc(R"({"contours": []})")));
  EXPECT_EQ(lt::compact_json_text(clip),
            R"({"id":"c","hidden":true,"shape":{"params":{"contours":[]},"kind":"path"},"label":"Path"})");
  Json bare = doc(R"({"id": "c"})");
  EXPECT_EQ(release_operand_into_clip(bare, "P", false, Json::object()).error(), "path geometry vanished");
}
