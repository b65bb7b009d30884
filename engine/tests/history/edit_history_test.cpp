#include <gtest/gtest.h>

#include "lt/engine/history/edit_history.hpp"

namespace lt::engine {
namespace {

Json numbered(int n) { return Json{{"n", n}}; }

TEST(EditHistory, KeepsTheNewestHundred) {
  EditHistory history = history_new();
  for (int i = 0; i < 101; ++i) push_history_snapshot(history, numbered(i));
  EXPECT_EQ(history_len(history), 100u);
  EXPECT_EQ(history.serials.front(), 1u);
  EXPECT_EQ(history.serials.back(), 100u);
  EXPECT_EQ(history_index(history), 99);
  EXPECT_EQ(history_revision(history), 101u);
  while (can_undo(history)) ASSERT_TRUE(undo_snapshot(history));
  EXPECT_EQ((*current_snapshot(history))["n"], 1);
}

TEST(EditHistory, NewEditDropsTheRedoTailButNeverReusesSerials) {
  EditHistory history = history_new();
  for (int i = 0; i < 4; ++i) push_history_snapshot(history, numbered(i));
  ASSERT_TRUE(undo_snapshot(history));
  ASSERT_TRUE(undo_snapshot(history));
  EXPECT_TRUE(can_redo(history));
  push_history_snapshot(history, numbered(9));
  EXPECT_FALSE(can_redo(history));
  EXPECT_EQ(history_len(history), 3u);
  EXPECT_EQ(current_snapshot_serial(history), 4);
}

TEST(EditHistory, UndoAndRedoStopAtTheEndsAndShareSnapshots) {
  EditHistory history = history_new();
  push_history_snapshot(history, numbered(1));
  EXPECT_FALSE(can_undo(history));
  EXPECT_FALSE(can_redo(history));
  EXPECT_FALSE(undo_snapshot(history));
  push_history_snapshot(history, numbered(2));
  const HistorySnapshot current = current_snapshot(history);
  EXPECT_EQ(undo_snapshot(history).get(), history.entries[0].get());
  EXPECT_EQ(redo_snapshot(history).get(), current.get());
  EXPECT_FALSE(redo_snapshot(history));
}

TEST(EditHistory, SquashesAnAgentStepIntoOne) {
  EditHistory history = history_new();
  push_history_snapshot(history, numbered(0));
  const auto index_before = history_index(history);
  const auto revision_before = history_revision(history);
  for (int i = 1; i <= 3; ++i) push_history_snapshot(history, numbered(i));
  squash_history_since(history, index_before, revision_before);
  label_current_snapshot(history, "agent step");
  EXPECT_EQ(history_len(history), 2u);
  EXPECT_EQ((*current_snapshot(history))["n"], 3);
  EXPECT_EQ(current_snapshot_serial(history), 3);
  EXPECT_EQ(history_revision(history), 4u);
  EXPECT_EQ(undo_label(history), "agent step");

  // One recorded snapshot, or a step on an empty history, is left alone.
  const auto len = history_len(history);
  const auto rev = history_revision(history);
  push_history_snapshot(history, numbered(4));
  squash_history_since(history, history_index(history) - 1, rev);
  EXPECT_EQ(history_len(history), len + 1);
  EditHistory empty = history_new();
  push_history_snapshot(empty, numbered(0));
  push_history_snapshot(empty, numbered(1));
  squash_history_since(empty, -1, 0);
  EXPECT_EQ(history_len(empty), 2u);
}

TEST(EditHistory, TruncateRollsBackATransaction) {
  EditHistory history = history_new();
  for (int i = 0; i < 5; ++i) push_history_snapshot(history, numbered(i));
  truncate_history(history, 1);
  EXPECT_EQ(history_len(history), 2u);
  EXPECT_EQ(history_index(history), 1);
  truncate_history(history, 3);
  EXPECT_EQ(history_len(history), 2u);
}

TEST(EditHistory, SavedFormReadsBackAndRefusesBadInput) {
  struct Case {
    const char* text;
    const char* refusal;
  };
  const Case cases[] = {
      {R"({"schema": 2, "entries": [], "index": -1})", "unsupported history snapshot"},
      {R"({"schema": 1.0, "entries": [], "index": -1})", "unsupported history snapshot"},
      {R"({"schema": 1, "entries": {}, "index": -1})", "history entries must be an array"},
      {R"({"schema": 1, "entries": [], "index": 0.0})", "history index must be an integer"},
      {R"({"schema": 1, "entries": [3], "index": 0})", "history snapshot exceeds limits or has an invalid document"},
      {R"({"schema": 1, "entries": [], "index": 1})", "history index is outside its entries"},
  };
  for (const Case& c : cases) {
    auto read = read_history_snapshot(*parse_json(c.text));
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.error(), c.refusal);
  }
  auto empty = read_history_snapshot(*parse_json(R"({"schema": 1, "entries": [], "index": 0})"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->next_serial, 0u);
  EXPECT_FALSE(current_snapshot(*empty));

  auto bad_serials = read_history_snapshot(*parse_json(
      R"({"schema": 1, "entries": [{}, {}], "index": 1, "labels": ["Move", 3], "serials": [5, -1], "nextSerial": 9})"));
  ASSERT_TRUE(bad_serials);
  EXPECT_EQ(bad_serials->serials, (std::vector<std::uint64_t>{0, 1}));
  EXPECT_EQ(bad_serials->next_serial, 9u);
  EXPECT_EQ(bad_serials->labels[0], "Move");
  EXPECT_FALSE(bad_serials->labels[1]);

  EditHistory history = history_new();
  EXPECT_EQ(write_history_snapshot(history)["index"], -1);
  push_history_snapshot(history, numbered(1));
  label_current_snapshot(history, "first");
  push_history_snapshot(history, numbered(2));
  const Json saved = write_history_snapshot(history);
  auto again = read_history_snapshot(saved);
  ASSERT_TRUE(again);
  EXPECT_EQ(compact_json_text(write_history_snapshot(*again)), compact_json_text(saved));
}

}  // namespace
}  // namespace lt::engine
