// The session snapshot of an update restart and the editor clipboard it carries.
#include "lt/app/update_session/snapshot.hpp"

#include <gtest/gtest.h>

namespace lt::app::session {
namespace {

using clipboard::Clipboard;

Json json(std::string_view text) { return Json::parse(text); }

// Every member that may not be left out of the named form, in a shuffled order.
Json minimal_snapshot() {
  return json(R"({"key_selection": [], "schema": 2, "delivery_phase": "Idle", "scene_pointer": "/scene",
                  "entered": [], "comp_stack": [], "selection": ["c1"], "history": null, "dirty": true,
                  "dirty_ids": ["a", "b", "a"], "preferences": {}, "view": {}, "library": {}, "deliver": {},
                  "export": {}, "transfer": {}, "editing": {"id": null, "draft": "", "caret": 0},
                  "clipboard": "Empty", "source_epoch": 9, "unknown": {"anything": [1, 2]}})");
}

std::string snapshot_error(const Json& value) {
  auto snapshot = read_snapshot(value);
  return snapshot ? "read" : snapshot.error();
}

TEST(Snapshot, ReadsTheNamedFormWithItsDefaults) {
  auto snapshot = read_snapshot(minimal_snapshot());
  ASSERT_TRUE(snapshot) << snapshot.error();
  EXPECT_EQ(snapshot->schema, 2u);  // judged by the restore, not here
  EXPECT_TRUE(snapshot->project.is_null());
  EXPECT_TRUE(snapshot->popups.is_null());
  EXPECT_EQ(snapshot->document, std::nullopt);
  EXPECT_EQ(snapshot->delivery_receipt, std::nullopt);
  EXPECT_EQ(snapshot->saved_at, std::nullopt);
  EXPECT_EQ(snapshot->dirty_ids, (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(snapshot->history.is_null());

  Json with_null_document = minimal_snapshot();
  with_null_document["document"] = nullptr;
  with_null_document["saved_at"] = -5;
  auto read = read_snapshot(with_null_document);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->document, std::nullopt);
  EXPECT_EQ(read->saved_at, -5);
}

TEST(Snapshot, RefusalsOfTheNamedForm) {
  Json no_epoch = minimal_snapshot();
  no_epoch.erase("source_epoch");
  EXPECT_EQ(snapshot_error(no_epoch), "missing field `source_epoch`");
  no_epoch.erase("scene_pointer");
  EXPECT_EQ(snapshot_error(no_epoch), "missing field `scene_pointer`");

  const std::pair<std::string_view, Json> cases[] = {
      {"invalid value: integer `-1`, expected u32", {{"schema", -1}}},
      {"invalid value: integer `9223372036854775808`, expected i64", {{"saved_at", 9223372036854775808u}}},
      {"invalid type: null, expected struct Editing", {{"editing", nullptr}}},
      {"invalid type: null, expected string or map", {{"clipboard", nullptr}}},
      {"invalid type: integer `1`, expected path string", {{"path", 1}}},
      {"invalid type: string \"yes\", expected a boolean", {{"dirty", "yes"}}},
      {"unknown variant `Busy`, expected one of `Idle`, `Invalid`, `Rendering`, `Cancelling`, `Stopped`, `Rendered`, "
       "`Delivering`, `Completed`, `Failed`, `OutcomeUnknown`",
       {{"delivery_phase", "Busy"}}},
  };
  for (const auto& [message, change] : cases) {
    Json value = minimal_snapshot();
    value.update(change);
    EXPECT_EQ(snapshot_error(value), message) << compact_json_text(change);
  }
}

TEST(Snapshot, ArrayFormLengths) {
  EXPECT_EQ(snapshot_error(json("[]")), "invalid length 0, expected struct Snapshot with 30 elements");
  EXPECT_EQ(snapshot_error(json("[1]")), "invalid length 3, expected struct Snapshot with 30 elements");
  Json members = Json::array();
  const Json written = *write_snapshot(*read_snapshot(minimal_snapshot()));
  for (const auto& [name, value] : written.items()) {
    members.push_back(value);
  }
  ASSERT_EQ(members.size(), 30u);
  EXPECT_TRUE(read_snapshot(members));
  Json longer = members;
  longer.push_back(0);
  EXPECT_EQ(snapshot_error(longer), "invalid length 31, expected fewer elements in array");
  members.erase(members.size() - 1);
  EXPECT_EQ(snapshot_error(members), "invalid length 29, expected struct Snapshot with 30 elements");
  EXPECT_EQ(snapshot_error(json("\"snapshot\"")), "invalid type: string \"snapshot\", expected struct Snapshot");
}

TEST(Snapshot, WriteGivesAllThirtyMembersInOrderAndReadsBack) {
  auto snapshot = read_snapshot(minimal_snapshot());
  ASSERT_TRUE(snapshot);
  snapshot->document = json(R"({"tracks": []})");
  snapshot->path = std::filesystem::path("/projects/a.kelverproj");
  snapshot->comp_stack.push_back(Edge{"/", "Main", 0, "p", "c", "i", {}, {}, 4});
  snapshot->clipboard = clipboard::CopiedProjectItems{{browser::media_key("media_1", std::nullopt)}, true, 77};
  auto written = write_snapshot(*snapshot);
  ASSERT_TRUE(written) << written.error();
  std::vector<std::string> names;
  for (const auto& [name, value] : written->items()) names.push_back(name);
  const std::vector<std::string> expected{
      "schema",          "project",     "popups",     "key_selection", "delivery_phase", "delivery_receipt",
      "last_export_job", "document",    "path",       "scene_pointer", "timeline_id",    "entered",
      "comp_stack",      "selection",   "history",    "dirty",         "dirty_ids",      "saved_at",
      "preferences",     "view",        "library",    "deliver",       "export",         "transfer",
      "editing",         "editing_row", "picker_row", "font_row",      "clipboard",      "source_epoch"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE((*written)["delivery_receipt"].is_null());
  EXPECT_EQ(compact_json_text((*written)["clipboard"]),
            R"({"Project":{"items":[{"kind":"media","id":"media_1","bin":null}],"cut":true,"project":77}})");
  EXPECT_EQ(read_snapshot(*written), *snapshot);

  snapshot->last_export_job = std::filesystem::path(std::string("/out/\xc3("));
  auto refused = write_snapshot(*snapshot);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "path contains invalid UTF-8 characters");
}

TEST(EditorClipboard, VariantsWriteAndReadBack) {
  path_tools::PathNodeFragment fragment{"c1", {{2, path_tools::Pt{1, 2, 0, 0, 0, 0, true}}}};
  const Clipboard boards[] = {
      clipboard::ClipboardEmpty{},
      clipboard::CopiedClips{{json(R"({"id": "c1"})")}},
      clipboard::CopiedNodes{{fragment}},
      clipboard::CopiedValue{"12 px"},
      clipboard::CopiedComps{{"tl_1", "tl_2"}, false, 3},
      clipboard::CopiedKeys{{clipboard::KeyClip{"c1", "opacity", 12, json(R"({"frame": 12, "value": 0.5})")}}},
      clipboard::CopiedProjectItems{{browser::bin_key("bin_1"), browser::comp_key("tl_1")}, false, 1},
  };
  for (const Clipboard& board : boards) {
    auto written = clipboard::write_clipboard(board);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(clipboard::read_clipboard(*written), board) << compact_json_text(*written);
  }
  EXPECT_EQ(compact_json_text(*clipboard::write_clipboard(boards[0])), R"("Empty")");
  EXPECT_EQ(compact_json_text(*clipboard::write_clipboard(boards[3])), R"({"Value":"12 px"})");

  clipboard::CopiedKeys infinite{{clipboard::KeyClip{"c1", "x", std::numeric_limits<double>::infinity(), nullptr}}};
  EXPECT_FALSE(clipboard::write_clipboard(infinite));

  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"Comps": ["a"]})", "invalid type: sequence, expected struct variant"},
      {R"("Comps")", "invalid type: unit variant, expected struct variant"},
      {R"("Value")", "invalid type: unit variant, expected newtype variant"},
      {R"({"Empty": 1})", "invalid type: integer `1`, expected unit"},
      {R"({"Comps": {"ids": [], "cut": false}})", "missing field `project`"},
      {R"({"Project": {"items": [{"kind": "bin", "id": 5}], "cut": false, "project": 1}})",
       "invalid type: integer `5`, expected a string"},
      {"3", "invalid type: integer `3`, expected string or map"},
      {R"({"empty": null})",
       "unknown variant `empty`, expected one of `Empty`, `Clips`, `Nodes`, `Value`, `Comps`, `Keys`, `Project`"},
  };
  for (const auto& [text, message] : cases) {
    auto read = clipboard::read_clipboard(json(text));
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error(), message) << text;
  }
}

}  // namespace
}  // namespace lt::app::session
