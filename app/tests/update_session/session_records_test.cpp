// The session snapshot's typed pieces: both record forms, the member kinds and their messages, and
// the write-then-read round trip.
#include "lt/app/update_session/session_records.hpp"

#include <gtest/gtest.h>

#include "lt/app/path_tools/path_nodes.hpp"
#include "lt/app/records/record_reading.hpp"

namespace lt::app::session {
namespace {

using path_tools::Pt;
using path_tools::read_pt;

Json json(std::string_view text) { return Json::parse(text); }

template <class Reader>
std::string error_of(Reader reader, std::string_view text) {
  auto read = reader(json(text));
  return read ? "read" : read.error();
}

TEST(RecordForms, PtReadsAsObjectOrArray) {
  auto array = read_pt(json("[1, 2, 3, 4, 5, 6, true]"));
  auto object = read_pt(
      json(R"({"z": {"any": [null]}, "x": 1, "y": 2, "in_x": 3, "in_y": 4, "out_x": 5, "out_y": 6, "corner": true})"));
  ASSERT_TRUE(array && object);
  EXPECT_EQ(*array, *object);
  EXPECT_EQ(*array, (Pt{1, 2, 3, 4, 5, 6, true}));

  const std::pair<std::string_view, std::string_view> cases[] = {
      {"[1, 2, 3, 4, 5, 6]", "invalid length 6, expected struct Pt with 7 elements"},
      {"[1, 2, 3, 4, 5, 6, true, 8]", "invalid length 8, expected fewer elements in array"},
      {R"({"x": 1, "y": 2, "in_x": 3, "in_y": 4, "out_x": 5, "out_y": 6})", "missing field `corner`"},
      {R"({"x": null})", "invalid type: null, expected f64"},
      {R"({"x": 1, "x": 2})", "missing field `y`"},  // the parser keeps one of a repeated name
      {R"("pt")", "invalid type: string \"pt\", expected struct Pt"},
      {"[1, 2, 3, 4, 5, 6, 1]", "invalid type: integer `1`, expected a boolean"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(error_of(read_pt, text), message) << text;
}

TEST(RecordForms, NonFiniteFloatsAreRefusedWhenWritten) {
  auto written = path_tools::write_pt(Pt{std::nan(""), 0, 0, 0, 0, 0, false});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "cannot write a path point: its x is not a finite number");
  EXPECT_FALSE(write_view(View{0, std::numeric_limits<float>::infinity()}));
  Paint paint;
  paint.stops.emplace_back(0.5f, Rgba{0, 0, std::nanf(""), 1});
  EXPECT_FALSE(write_paint_picker(paint));
}

TEST(RecordForms, TypedPiecesReadBackWhatTheirWritersWrite) {
  Paint paint{{0.1f, 0.2f, 0.3f, 1},
              {{0.0f, {1, 0, 0, 1}}, {0.7f, {0, 0, 1, 0.5f}}},
              1,
              true,
              false,
              true,
              true,
              {0.25f, 0.5f},
              {1, 1}};
  auto paint_json = write_paint_picker(paint);
  ASSERT_TRUE(paint_json);
  EXPECT_EQ(compact_json_text((*paint_json)["solid"]), "[0.1,0.2,0.3,1.0]");
  EXPECT_EQ(read_paint(*paint_json), paint);

  OutputReceipt receipt{2, "abc", "def", {"/out/a.mp4", "/out/b.wav"}, {10, 20}, 1920, 1080, 30, 0, 90};
  auto receipt_json = write_output_receipt(receipt);
  ASSERT_TRUE(receipt_json);
  EXPECT_EQ(read_output_receipt(*receipt_json), receipt);
  receipt.files.emplace_back(std::string("/out/\xff.mp4"));
  auto bad = write_output_receipt(receipt);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "path contains invalid UTF-8 characters");

  Edge edge{"/timelines/0", "Main", 3, "tl_1", "tl_2", std::nullopt, {"g"}, {"a", "b"}, 12.5f};
  auto edge_json = write_comp_stack_edge(edge);
  ASSERT_TRUE(edge_json);
  EXPECT_TRUE((*edge_json)["instance"].is_null());
  EXPECT_EQ(read_comp_stack_edge(*edge_json), edge);

  for (const Id& id : {Id{FieldKind::Launcher, 2, PaintSlot::Hex}, Id{FieldKind::Block, 0, PaintSlot::DashGap},
                       Id{FieldKind::Console, 0, PaintSlot::Hex}}) {
    Editing editing{id, "draft", 3, std::nullopt, {}, {}, false};
    EXPECT_EQ(read_editing(write_editing(editing)), editing);
  }
  EXPECT_EQ(compact_json_text(field_id_to_json(Id{FieldKind::Block, 0, PaintSlot::DashGap})), R"({"Block":"DashGap"})");
  EXPECT_EQ(compact_json_text(field_id_to_json(Id{FieldKind::Launcher, 2, PaintSlot::Hex})), R"({"Launcher":2})");

  const std::optional<FocusSaved> saved =
      FocusSaved{Shown{true, false, true, false, true}, 0.5f, std::nullopt, Tall::Left};
  auto saved_json = write_focus_saved(saved);
  ASSERT_TRUE(saved_json);
  EXPECT_EQ(
      compact_json_text(*saved_json),
      R"([{"navigator":true,"project":false,"templates":true,"layers":false,"properties":true},0.5,null,"Left"])");
  auto read_back =
      records::read_tuple<&read_shown, &records::read_f32, &records::read_optional<&records::read_f32>, &read_tall>(
          *saved_json);
  ASSERT_TRUE(read_back);
  EXPECT_EQ(*read_back, *saved);
  EXPECT_TRUE(write_focus_saved(std::nullopt)->is_null());
}

TEST(RecordForms, EditingAndPaintDefaultsAndLengths) {
  auto named = read_editing(json(R"({"id": null, "draft": "x", "caret": 1})"));
  ASSERT_TRUE(named);
  EXPECT_EQ(named->id, std::nullopt);
  EXPECT_EQ(named->anchor, std::nullopt);
  EXPECT_TRUE(named->history.empty());
  EXPECT_FALSE(named->replace_pending);
  EXPECT_EQ(error_of(read_editing, R"([null, "x", 1])"), "invalid length 3, expected struct Editing with 4 elements");
  EXPECT_EQ(error_of(read_editing, R"([{"Block": "Hex", "x": 1}, "x", 1, null])"),
            "invalid value: map, expected map with a single key");
  EXPECT_EQ(error_of(read_editing, R"(["Block", "x", 1, null])"),
            "invalid type: unit variant, expected newtype variant");
  EXPECT_EQ(error_of(read_editing, R"([{"Row": -1}, "x", 1, null])"), "invalid value: integer `-1`, expected u64");

  const std::pair<std::string_view, std::string_view> paint_cases[] = {
      {R"({"solid": [1, 2, 3]})", "invalid length 3, expected an array of length 4"},
      {R"({"solid": [1, 2, 3, 4], "stops": [[0, [1, 1, 1, 1], 3]]})",
       "invalid length 3, expected fewer elements in array"},
      {R"({"solid": [1, 2, 3, 4], "stops": [[0]]})", "invalid length 1, expected a tuple of size 2"},
      {R"({"solid": [1, 2, 3, 4], "stops": [0]})", "invalid type: integer `0`, expected a tuple of size 2"},
  };
  for (const auto& [text, message] : paint_cases) EXPECT_EQ(error_of(read_paint, text), message) << text;
  EXPECT_EQ(error_of(read_view, R"({"off": "1", "span": 2})"), "invalid type: string \"1\", expected f32");
  EXPECT_EQ(error_of(read_shown, "5"), "invalid type: integer `5`, expected struct Shown");
  EXPECT_EQ(error_of(path_tools::read_path_node_key, "null"), "invalid type: null, expected struct PathNodeKey");
  EXPECT_EQ(error_of(path_tools::read_path_node_fragment, R"({"source": "c", "nodes": [[1, [0, 0, 0, 0, 0, 0]]]})"),
            "invalid length 6, expected struct Pt with 7 elements");
}

TEST(RecordForms, UnitEnumerationsAndRenaming) {
  EXPECT_EQ(read_tall(json(R"("Both")")), Tall::Both);
  EXPECT_EQ(read_focus(json(R"({"Field": null})")), Focus::Field);
  EXPECT_EQ(error_of(read_focus, R"("canvas")"), "unknown variant `canvas`, expected `Canvas` or `Field`");
  EXPECT_EQ(error_of(read_tall, R"("Top")"), "unknown variant `Top`, expected one of `None`, `Left`, `Right`, `Both`");
  EXPECT_EQ(error_of(read_tall, R"({"Left": {}})"), "invalid type: map, expected unit");
  EXPECT_EQ(read_panel(json(R"("Templates")")), Panel::Templates);
  EXPECT_EQ(read_phase(json(R"("OutcomeUnknown")")), Phase::OutcomeUnknown);

  for (const Renaming& renaming :
       {Renaming{RenamingKind::Proj, 4, ""}, Renaming{RenamingKind::BooleanOperand, 0, "op_1"}}) {
    EXPECT_EQ(read_renaming(write_renaming(renaming)), renaming);
  }
  EXPECT_EQ(compact_json_text(write_renaming(Renaming{RenamingKind::Clip, 0, "c1"})), R"({"Clip":"c1"})");
  EXPECT_EQ(error_of(read_renaming, R"("Clip")"), "invalid type: unit variant, expected newtype variant");
  EXPECT_EQ(error_of(read_renaming, R"({"Proj": 1.5})"), "invalid type: floating point `1.5`, expected usize");
}

TEST(RecordKinds, NumbersByKind) {
  using namespace records;
  EXPECT_EQ(read_i64(json("-5")), -5);
  EXPECT_EQ(read_i64(json("9223372036854775808")).error(),
            "invalid value: integer `9223372036854775808`, expected i64");
  EXPECT_EQ(read_i64(json("1e3")).error(), "invalid type: floating point `1000.0`, expected i64");
  EXPECT_EQ(read_u64(json("18446744073709551615")), 18446744073709551615u);
  EXPECT_EQ(read_u64(json("18446744073709551616")).error(),
            "invalid type: floating point `1.8446744073709552e+19`, expected u64");
  EXPECT_EQ(read_u8(Json(7)), 7);  // a value built in memory as a signed integer
  EXPECT_EQ(read_f32(json("1e39")), std::numeric_limits<float>::infinity());
  EXPECT_EQ(read_f32(json("-1e39")), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(read_f32(json("3.4028234663852886e38")), std::numeric_limits<float>::max());
  EXPECT_EQ(read_f64(json("false")).error(), "invalid type: boolean `false`, expected f64");
  EXPECT_EQ(read_path_string(json("[]")).error(), "invalid type: sequence, expected path string");
  EXPECT_EQ(read_string(json("{}")).error(), "invalid type: map, expected a string");
}

}  // namespace
}  // namespace lt::app::session
