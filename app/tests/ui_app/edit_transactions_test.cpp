#include "lt/app/ui_app/edit_transactions.hpp"

#include <gtest/gtest.h>

#include "app_fixtures.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/history/edit_history.hpp"

using namespace lt::app;
using lt::Json;
using lt::app::testing::opened;
using lt::app::testing::three_layer_project;
namespace engine = lt::engine;

namespace {

engine::EditOutcome relabel(App& app, std::string_view id, std::string_view label) {
  return apply_scene_edit(app, [&](Json& scene) { return engine::set_clip_label(scene, id, label); });
}

// The parts of the App a refused or rolled-back run must leave exactly as they were.
struct Kept {
  Json document;
  Json history;
  bool unsaved;
  explicit Kept(const App& app)
      : document(*app.document), history(engine::write_history_snapshot(app.history)), unsaved(app.unsaved_changes) {}
  void expect_same(const App& app) const {
    EXPECT_TRUE(lt::strict_equal(*app.document, document));
    EXPECT_TRUE(lt::strict_equal(engine::write_history_snapshot(app.history), history));
    EXPECT_EQ(app.unsaved_changes, unsaved);
  }
};

}  // namespace

TEST(EditTransactions, ARunBecomesOneUndoStep) {
  App app = opened(three_layer_project());
  ASSERT_TRUE(relabel(app, "a", "first").changed);
  const Json before = *app.document;
  const std::size_t length = engine::history_len(app.history);

  EXPECT_FALSE(commit_edit_transaction(app));
  ASSERT_TRUE(begin_edit_transaction(app));
  EXPECT_FALSE(begin_edit_transaction(app));
  ASSERT_TRUE(relabel(app, "a", "one").changed);
  ASSERT_TRUE(relabel(app, "b", "two").changed);
  (void)engine::undo_snapshot(app.history);  // moves made inside are discarded by the commit
  ASSERT_TRUE(relabel(app, "c", "three").changed);
  EXPECT_EQ(commit_edit_transaction(app), 3u);
  EXPECT_EQ(engine::history_len(app.history), length + 1);
  EXPECT_FALSE(app.edit_transaction);
  EXPECT_FALSE(app.history_before_transaction);
  EXPECT_TRUE(app.unsaved_changes);

  auto undone = engine::undo_snapshot(app.history);
  ASSERT_TRUE(undone);
  EXPECT_TRUE(lt::strict_equal(*undone, before));
}

TEST(EditTransactions, ARunThatChangedNothingAddsNoUndoStep) {
  App app = opened(three_layer_project());
  const Kept kept(app);
  ASSERT_TRUE(begin_edit_transaction(app));
  EXPECT_EQ(commit_edit_transaction(app), 0u);
  kept.expect_same(app);

  // Changed and changed back: nothing to undo, and the project is not made unsaved.
  ASSERT_TRUE(begin_edit_transaction(app));
  ASSERT_TRUE(relabel(app, "a", "x").changed);
  ASSERT_TRUE(relabel(app, "a", " ").changed);
  EXPECT_EQ(commit_edit_transaction(app), 2u);
  kept.expect_same(app);

  App empty;
  ASSERT_TRUE(begin_edit_transaction(empty));
  EXPECT_EQ(commit_edit_transaction(empty), 0u);
  EXPECT_EQ(engine::history_len(empty.history), 0u);
}

TEST(EditTransactions, RefusalsAndRollbacksLeaveEverythingAsItWas) {
  App app = opened(three_layer_project());
  const Kept kept(app);
  const auto refused = relabel(app, "nope", "x");
  EXPECT_FALSE(refused.changed);
  EXPECT_EQ(app.reply, "no such clip");
  kept.expect_same(app);

  ASSERT_TRUE(begin_edit_transaction(app));
  ASSERT_TRUE(relabel(app, "a", "one").changed);
  ASSERT_TRUE(relabel(app, "b", "two").changed);
  EXPECT_TRUE(roll_back_edit_transaction(app));
  kept.expect_same(app);
  EXPECT_FALSE(roll_back_edit_transaction(app));
  EXPECT_EQ(app.timeline_rows[0].name, "a");

  App none;
  EXPECT_FALSE(relabel(none, "a", "x").changed);
  EXPECT_EQ(none.reply, "open a project first");
  EXPECT_FALSE(none.document);
}

TEST(EditTransactions, AFullHistoryDropsItsOldestAtCommit) {
  App app = opened(three_layer_project());
  for (int k = 0; engine::history_len(app.history) < engine::kHistoryLimit; ++k) {
    ASSERT_TRUE(relabel(app, "a", "n" + std::to_string(k)).changed);
  }
  const auto oldest = app.history.serials.front();
  ASSERT_TRUE(begin_edit_transaction(app));
  ASSERT_TRUE(relabel(app, "b", "changed").changed);
  EXPECT_EQ(commit_edit_transaction(app), 1u);
  EXPECT_EQ(engine::history_len(app.history), engine::kHistoryLimit);
  EXPECT_NE(app.history.serials.front(), oldest);
}

TEST(GestureEdits, OnlyTheEndRecordsAStep) {
  App app = opened(three_layer_project());
  const std::size_t length = engine::history_len(app.history);
  for (std::uint8_t phase : {0, 1, 1}) finish_gesture_edit(app, phase);
  EXPECT_EQ(engine::history_len(app.history), length);
  finish_gesture_edit(app, 2);
  EXPECT_EQ(engine::history_len(app.history), length + 1);
  finish_gesture_edit(app, 3);
  EXPECT_EQ(engine::history_len(app.history), length + 2);
}
