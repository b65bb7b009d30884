#include "lt/app/ui_app/app_construction.hpp"

#include <gtest/gtest.h>

#include "host/support/test_support.hpp"

using namespace lt::app;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

TEST(NewApp, FixtureRowsChooseTheTrackCount) {
  const std::pair<std::uint64_t, std::size_t> cases[] = {{0, 1}, {1, 3}, {3, 3}, {4, 12}, {30, 12}};
  for (const auto& [clips, tracks] : cases) {
    const App app = new_app(clips);
    EXPECT_EQ(app.tracks.count, tracks) << clips;
    EXPECT_EQ(app.tracks.video, tracks) << clips;
    EXPECT_EQ(app.timeline_rows.size(), clips);
  }
  const App app = new_app(7);
  const TimelineRow& row = app.timeline_rows[6];
  EXPECT_EQ(row.id, "fixture_6");
  EXPECT_EQ(row.name, "Clip 7");
  EXPECT_EQ(row.track, 6u);
  EXPECT_EQ(row.start, static_cast<double>((6 * 137) % 1800));
  EXPECT_EQ(row.length, 40.0 + (6 * 17) % 90);
  EXPECT_EQ(row.colour, 0x589c62u);
  EXPECT_EQ(app.tracks.ids[11], "fixture_track_11");
  EXPECT_EQ(app.letter_tools, (std::array<std::uint8_t, 6>{0, 4, 8, 3, 14, 2}));
  EXPECT_FALSE(app.document);
  EXPECT_EQ(app.history.index, -1);
}

TEST(BuildAppState, TakesTrackCountsAndLayoutFromThePreferences) {
  const auto folder = scratch_folder("build-app");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", folder.string());
  write_text(
      folder / "user_prefs.json",
      R"({"settings": {"videoTracks": 2, "audioTracks": 0}, "workspace": {"windowWidth": 1600, "leftWidth": 300}})");
  const App app = build_app_state("font", 0);
  EXPECT_EQ(app.tracks.count, 3u);  // audio counts at least 1 here
  EXPECT_EQ(app.tracks.video, 2u);
  EXPECT_EQ(app.tracks.audio, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(app.win_w, 1600.0F);
  EXPECT_EQ(app.left_w, 300.0F);
  EXPECT_FALSE(app.param_registry.empty());
  EXPECT_EQ(app.ui_font_bytes, "font");
  EXPECT_TRUE(is_session_id(app.autosave.session_id));
  EXPECT_FALSE(app.document);
  EXPECT_FALSE(app.unsaved_changes);

  // A synthetic build keeps its fixture rows and reads no preferences.
  EXPECT_EQ(build_app_state("", 5).tracks.count, 12u);
}
