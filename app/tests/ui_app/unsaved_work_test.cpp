#include "lt/app/ui_app/unsaved_work.hpp"

#include <gtest/gtest.h>

#include "app_fixtures.hpp"
#include "host/support/test_support.hpp"
#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"

namespace fs = std::filesystem;
using namespace lt::app;
using lt::Json;
using lt::app::testing::opened;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;
using lt::app::testing::three_layer_project;

namespace {

std::size_t count_named(const fs::path& folder, std::string_view prefix) {
  std::size_t count = 0;
  if (!fs::exists(folder)) return 0;
  for (const auto& entry : fs::directory_iterator(folder))
    count += entry.path().filename().string().starts_with(prefix);
  return count;
}

void edit(App& app) {
  ASSERT_TRUE(
      apply_scene_edit(app, [](Json& scene) { return lt::engine::set_clip_label(scene, "a", "edited"); }).changed);
}

// An editor that ended without closing: its unsaved snapshot stays in the folder, its lock is gone.
void leave_snapshot_behind(const fs::path& folder) {
  App crashed = opened(three_layer_project());
  crashed.project_name = "Crashed";
  edit(crashed);
  ASSERT_EQ(autosave_tick(crashed, folder, std::chrono::steady_clock::now()).kind, AutosaveOutcome::Kind::Written);
  release_session_lock(crashed.autosave, folder);
}

}  // namespace

TEST(KeepUnsaved, NamesAndNothingToKeep) {
  const fs::path prefs = scratch_folder("keep-unsaved");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", prefs.string());
  App app = opened(three_layer_project());
  auto nothing = keep_unsaved_project(app);
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(*nothing);

  const WallTime at{std::chrono::seconds(1700)};
  const fs::path folder = prefs / "recovered";
  EXPECT_EQ(kept_project_path(folder, "a/b: c?", at), folder / "ab c-1700.kelverproj");
  EXPECT_EQ(kept_project_path(folder, "!!!", at), folder / "Untitled-1700.kelverproj");
  lt::app::testing::write_text(folder / "Untitled-1700.kelverproj", "");
  EXPECT_EQ(kept_project_path(folder, "!!!", at), folder / "Untitled-1700-2.kelverproj");

  edit(app);
  auto kept = keep_unsaved_project(app);
  ASSERT_TRUE(kept) << kept.error();
  ASSERT_TRUE(*kept);
  EXPECT_TRUE(fs::exists(**kept));
  EXPECT_TRUE(app.unsaved_changes);
}

TEST(ProjectRecovery, ListRecoverAndDiscard) {
  const fs::path prefs = scratch_folder("recovery");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", prefs.string());
  const fs::path folder = *recovered_folder();
  App app = opened(three_layer_project());
  Json extra;

  EXPECT_FALSE(run_project_recovery(app, folder, "list", std::nullopt, false, extra));
  EXPECT_EQ(app.reply, "no unsaved work left behind (no change to the project)");
  EXPECT_FALSE(run_project_recovery(app, folder, "Recover", std::nullopt, false, extra));
  EXPECT_EQ(app.reply, "project.recovery action is list, recover or discard, not Recover");
  EXPECT_FALSE(run_project_recovery(app, folder, "recover", std::nullopt, false, extra));
  EXPECT_EQ(app.reply, "there is no unsaved work to recover or discard");

  leave_snapshot_behind(folder);
  EXPECT_FALSE(run_project_recovery(app, folder, "list", std::nullopt, false, extra));
  EXPECT_EQ(app.reply, "1 unsaved snapshot left behind, newest first (no change to the project)");
  EXPECT_EQ(extra["count"], 1);
  const std::string file = extra["leftovers"][0]["file"];
  EXPECT_FALSE(run_project_recovery(app, folder, "discard", std::string("nope"), false, extra));
  EXPECT_EQ(app.reply, "no unsaved snapshot named nope - project.recovery list shows what is there");

  // Unsaved changes without force: refused, project and snapshot kept.
  edit(app);
  const Json before = *app.document;
  EXPECT_FALSE(run_project_recovery(app, folder, "recover", std::nullopt, false, extra));
  EXPECT_EQ(app.reply, "the open project has unsaved changes - save it, or pass force: true to discard them");
  EXPECT_TRUE(lt::strict_equal(*app.document, before));
  EXPECT_TRUE(fs::exists(folder / file));

  ASSERT_TRUE(run_project_recovery(app, folder, "recover", std::nullopt, true, extra)) << app.reply;
  EXPECT_TRUE(
      app.reply.starts_with("recovered Crashed - it is unsaved (Save asks where to put it); the unsaved project "
                            "it replaced was kept at "))
      << app.reply;
  EXPECT_TRUE(app.unsaved_changes);
  EXPECT_FALSE(app.saved_serial);
  EXPECT_FALSE(fs::exists(folder / file));
  EXPECT_EQ(list_session_files(folder, app.autosave.session_id).size(), 2u);  // a fresh snapshot of this session
  EXPECT_FALSE(recover_unsaved_snapshot(app, folder, file, false));
  EXPECT_EQ(app.reply, "the recovered work is no longer there");

  leave_snapshot_behind(folder);
  app.popup =
      Popup{"recover", "Recover unsaved work?", list_autosave_snapshots(folder, app.autosave.session_id)[0].path};
  ASSERT_TRUE(run_project_recovery(app, folder, "discard", std::nullopt, false, extra));
  EXPECT_EQ(app.reply, "set aside the unsaved snapshot of Crashed (kept in the recovered folder as discarded-)");
  EXPECT_FALSE(app.popup);
  EXPECT_EQ(count_named(folder, "discarded-"), 2u);
}

TEST(ProjectRecovery, QuittingKeepsUnsavedSnapshotsAndOffersThemNextTime) {
  const fs::path prefs = scratch_folder("recovery-quit");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", prefs.string());
  const fs::path folder = *recovered_folder();
  App app = opened(three_layer_project());
  edit(app);
  end_autosave_session(app, folder);  // quit with unsaved work that was never autosaved
  EXPECT_EQ(count_named(folder, "autosave-"), 2u);

  App next = opened(three_layer_project());
  offer_recovery_at_start(next, folder);
  ASSERT_EQ(next.popup_queue.size(), 1u);
  EXPECT_EQ(next.popup_queue[0].title, "Recover unsaved work?");

  // Closing a saved project removes the session's snapshots.
  App saved = opened(three_layer_project());
  edit(saved);
  ASSERT_EQ(autosave_tick(saved, folder, std::chrono::steady_clock::now()).kind, AutosaveOutcome::Kind::Written);
  saved.unsaved_changes = false;
  end_autosave_session(saved, folder);
  EXPECT_TRUE(list_session_files(folder, saved.autosave.session_id).empty());
}

TEST(Autosave, BusyEditorIsNotInterrupted) {
  App app = opened(three_layer_project());
  EXPECT_FALSE(app_is_busy(app));
  app.param_drag = true;
  EXPECT_TRUE(app_is_busy(app));
  app.param_drag = false;
  app.field_kind = 3;
  EXPECT_TRUE(app_is_busy(app));
  app.field_kind = kNoField;
  ASSERT_TRUE(begin_edit_transaction(app));
  EXPECT_TRUE(app_is_busy(app));
}
