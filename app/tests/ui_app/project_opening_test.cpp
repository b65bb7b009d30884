#include "lt/app/ui_app/project_opening.hpp"

#include <gtest/gtest.h>

#include "app_fixtures.hpp"
#include "host/support/test_support.hpp"
#include "lt/engine/history/edit_history.hpp"

namespace fs = std::filesystem;
using namespace lt::app;
using lt::Json;
using lt::app::testing::doc;
using lt::app::testing::opened;
using lt::app::testing::project_with_tracks;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

TEST(OpenProject, RefusalsNameWhatIsWrong) {
  const fs::path folder = scratch_folder("open-refusals");
  write_text(folder / "bad.kelverproj", "{not json");
  auto not_json = open_project_file("", folder / "bad.kelverproj");
  ASSERT_FALSE(not_json);
  EXPECT_TRUE(not_json.error().starts_with("not JSON: ")) << not_json.error();
  auto missing = open_project_file("", folder / "none.kelverproj");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().starts_with((folder / "none.kelverproj").string() + ": ")) << missing.error();

  const std::pair<std::string_view, std::string_view> refusals[] = {
      {R"({"kelverproj": 2, "timelines": []})", "the project has no comps"},
      {R"({"kelverproj": 2, "timelines": [{"id": "x", "name": "Intro"}]})", "timeline Intro has no scene"},
      {R"({"kelverproj": 2, "name": "n"})", "not a lumatrope scene, template or project"},
  };
  for (const auto& [text, reply] : refusals) {
    auto app = open_scene_as_app("", doc(text), std::nullopt);
    ASSERT_FALSE(app) << text;
    EXPECT_EQ(app.error(), reply);
  }
}

TEST(OpenProject, ProjectsAndBareScenes) {
  Json project =
      project_with_tracks(R"([{"id": "t1", "clips": [{"id": "a", "objectType": "shape", "duration": 10}]}])");
  project["timelines"].push_back(
      doc(R"({"id": "tl2", "scene": {"timelineWidth": 0.4, "timelineHeight": 99, "tracks": []}})"));
  project["lastTimelineId"] = "tl2";
  const App second = opened(project);
  EXPECT_EQ(second.scene_path, "/timelines/1/scene");
  EXPECT_EQ(second.comp_index, 1u);
  EXPECT_EQ(second.comp_name, "timeline");
  EXPECT_EQ(second.comp_width, 1u);
  EXPECT_EQ(second.comp_list, (std::vector<std::string>{"Main", "timeline"}));

  project["lastTimelineId"] = "nowhere";
  const App first = opened(project);
  EXPECT_EQ(first.scene_path, "/timelines/0/scene");
  EXPECT_EQ(first.project_name, "Promo");
  EXPECT_EQ(first.fps, 25.0);
  EXPECT_EQ(first.timeline_rows.size(), 1u);
  EXPECT_FALSE(first.unsaved_changes);
  EXPECT_FALSE(first.saved_serial);
  EXPECT_EQ(lt::engine::history_len(first.history), 1u);
  EXPECT_FALSE(first.project_path);

  const App bare = opened(doc(R"({"sceneFps": 30, "tracks": [{"id": "t", "clips": []}]})"));
  EXPECT_EQ(bare.scene_path, "");
  EXPECT_EQ(bare.comp_index, 0u);
  EXPECT_EQ(bare.comp_name, "timeline");
  EXPECT_EQ(bare.project_name, "(in memory)");
  EXPECT_EQ(bare.comp_list, (std::vector<std::string>{"timeline"}));
}

TEST(OpenProject, ReportLinesAndAFileNameLabel) {
  const fs::path folder = scratch_folder("open-report");
  write_text(folder / "Intro.kelverproj", R"({"sceneFps": 30, "tracks": [{"id": "t", "clips": []}]})");
  ::testing::internal::CaptureStdout();
  auto app = open_project_file("", folder / "Intro.kelverproj");
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(app) << app.error();
  EXPECT_EQ(app->project_name, "Intro.kelverproj");
  EXPECT_EQ(app->project_path, folder / "Intro.kelverproj");
  EXPECT_NE(out.find("opened     : Intro.kelverproj - 1 tracks, 0 clips, ppf 1, 30 fps\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("timeline   : "), std::string::npos);
}

TEST(OpenProject, ValidationProblemsStayInTheReplyWhenSoftEdgesWereMergedToo) {
  const Json project = project_with_tracks(R"([{"id": "t1", "clips": [
    {"id": "a", "objectType": "shape", "duration": 10,
     "containers": {"source": {"entries": [{"id": "S", "cap": "shape.stroke"}, {"id": "F", "cap": "shape.fill"}]}},
     "properties": {"src.S.softEdge": {"keyframes": [], "static": 0.2}}},
    {"id": "a", "objectType": "shape", "duration": 10}]}])");
  ::testing::internal::CaptureStdout();
  const App app = opened(project);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(app.reply.starts_with("this project has ")) << app.reply;
  EXPECT_TRUE(app.reply.ends_with("; soft edge merged (1)")) << app.reply;
  EXPECT_NE(out.find("document   : "), std::string::npos) << out;
}

TEST(CompIndex, ReadsTheSecondToLastPart) {
  const std::pair<std::string_view, std::uint64_t> cases[] = {
      {"/timelines/3/scene", 3},
      {"/timelines/+4/scene", 4},
      {"/timelines/+/scene", 0},
      {"/timelines/-/scene", 0},
      {"", 0},
      {"/scene", 0},
      {"/timelines/99999999999999999999/scene", 0},
  };
  for (const auto& [pointer, index] : cases) EXPECT_EQ(comp_index_of(pointer), index) << pointer;
}

TEST(NewProject, BuildsFromTheFormatAndTheTrackPreferences) {
  App app;
  app.prefs.settings.videoTracks = 2;
  app.prefs.settings.audioTracks = 1;
  start_new_project(app);
  const Json& scene = (*app.document)["timelines"][0]["scene"];
  EXPECT_EQ(lt::compact_json_text(lt::member_names(*app.document)),
            R"(["kelverproj","id","name","lastTimelineId","timelines"])");
  EXPECT_EQ(scene["tracks"][1]["id"], "track_v2");
  EXPECT_EQ(scene["audioTracks"][0]["id"], "atrack_1");
  EXPECT_EQ(scene["duration"], 300);
  EXPECT_EQ(scene["ppf"], 4);
  EXPECT_TRUE(app.unsaved_changes);
  EXPECT_EQ(lt::engine::history_len(app.history), 1u);
  EXPECT_EQ(app.project_generation, 1u);
  EXPECT_TRUE(app.stale_scopes.contains("project"));
  EXPECT_TRUE(app.scene);

  const std::tuple<double, std::int64_t, std::int64_t, std::int64_t, std::size_t, std::size_t> formats[] = {
      {23.976, 240, 1, 0, 1, 0}, {0.5, 10, 500, 1, 99, 1}};
  for (const auto& [fps, duration, video, audio, video_count, audio_count] : formats) {
    App other;
    other.fps = fps;
    other.prefs.settings.videoTracks = video;
    other.prefs.settings.audioTracks = audio;
    start_new_project(other);
    const Json& s = (*other.document)["timelines"][0]["scene"];
    EXPECT_EQ(s["duration"], duration) << fps;
    EXPECT_EQ(s["sceneFps"], fps);
    EXPECT_EQ(s["tracks"].size(), video_count);
    EXPECT_EQ(s["audioTracks"].size(), audio_count);
  }
}

TEST(NewProject, ACleanStartIsSavedAndMarkedClean) {
  App app;
  start_clean_project(app);
  EXPECT_FALSE(app.unsaved_changes);
  EXPECT_TRUE(app.stale_scopes.empty());
  EXPECT_EQ(app.saved_serial, lt::engine::current_snapshot_serial(app.history));
  lt::engine::push_history_snapshot(app.history, *app.document);
  EXPECT_FALSE(mark_history_clean(app));
}
