// Importing files into a project: pool records, bins, placement at the playhead with the media's own
// length, refusals and the two notices, and the pool listing.
#include "lt/app/media/media_import.hpp"

#include <gtest/gtest.h>

#include "lt/units/json.hpp"
#include "media/media_fixtures.hpp"

namespace {

using namespace lt::app::media;
using lt::app::testing::make_png;
using lt::app::testing::make_wav;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_bytes;

struct Project {
  lt::Json doc =
      lt::parse_json(
          R"({"bins":[{"id":"bin_1","name":"Shots"}],"timelines":[{"id":"t1","scene":{"width":1920,"height":1080,"ppf":1,)"
          R"("tracks":[{"id":"V1","clips":[]}],"audioTracks":[{"id":"A1","clips":[]}]}}]})")
          .value();
  bool notice_shown = false;
  MediaImportSession session() {
    MediaImportSession s;
    s.project = &doc;
    s.scene_pointer = "/timelines/0/scene";
    s.playhead = 48;
    s.fps = 30;
    s.component_notice_shown = &notice_shown;
    return s;
  }
  lt::Json& scene() { return doc["timelines"][0]["scene"]; }
};

TEST(MediaImport, PlacesPicturesAndSoundsAtThePlayhead) {
  const auto folder = scratch_folder("import");
  make_png(folder / "logo.png", 100, 50, std::vector<uint8_t>(100 * 50 * 4, 255));
  make_wav(folder / "three.wav", 8000, 1, 24000, [](uint32_t, uint16_t) { return 0.1; });
  Project project;
  auto session = project.session();
  session.current_bin = "bin_1";
  const std::string png = (folder / "logo.png").string();
  auto report = import_media_files(session, {png});
  EXPECT_EQ(report.reply, "imported 1 file");
  ASSERT_EQ(report.clip_ids.size(), 1u);
  const lt::Json& clip = project.scene()["tracks"][0]["clips"][0];
  EXPECT_EQ(clip["duration"].get<double>(), 90);
  EXPECT_EQ(clip["left"].get<double>(), 48);
  EXPECT_EQ(project.doc["media"][0]["bins"], lt::Json::array({"bin_1"}));

  session.fps = 25;
  report = import_media_files(session, {(folder / "three.wav").string(), png});
  EXPECT_EQ(report.reply, "imported 2 files");
  const lt::Json& sound = project.scene()["audioTracks"][0]["clips"][0];
  EXPECT_EQ(sound["duration"].get<double>(), 75);
  EXPECT_EQ(project.doc["media"].size(), 2u);  // the picture keeps its one record

  const lt::Json listing = write_pool_output(&project.doc, std::vector<std::string>{png}, report.clip_ids);
  ASSERT_EQ(listing["imported"].size(), 1u);
  EXPECT_EQ(listing["imported"][0]["dimensions"], lt::Json::array({100, 50}));
  EXPECT_EQ(listing["clips"].size(), 2u);
  lt::Json empty = lt::Json::object();
  EXPECT_EQ(lt::compact_json_text(write_pool_output(&empty, std::nullopt, {})), R"({"count":0,"items":[]})");
}

TEST(MediaImport, RefusalsAndNotices) {
  const auto folder = scratch_folder("import-refused");
  write_bytes(folder / "a.xyz", "nothing known");
  write_bytes(folder / "b.mov", "neither");
  make_png(folder / "ok.png", 4, 4, std::vector<uint8_t>(64, 255));
  Project project;
  auto session = project.session();
  session.window = true;
  const lt::Json before = project.doc;
  auto report = import_media_files(session, {(folder / "a.xyz").string(), (folder / "b.mov").string()});
  EXPECT_EQ(report.reply, "2 files could not be imported.");
  ASSERT_EQ(report.popups.size(), 1u);
  EXPECT_EQ(report.popups[0].detail, "a.xyz\n    media unsupported\n\nb.mov\n    media unsupported");
  EXPECT_TRUE(lt::strict_equal(project.doc, before));
  EXPECT_EQ(
      lt::compact_json_text(write_pool_output(&project.doc, std::vector<std::string>{(folder / "a.xyz").string()}, {})),
      R"({"imported":[],"clips":[]})");

  session.window = false;
  report = import_media_files(session, {(folder / "ok.png").string(), (folder / "a.xyz").string()});
  EXPECT_EQ(report.reply, "imported 1, refused 1");
  EXPECT_TRUE(report.popups.empty());
  EXPECT_TRUE(import_media_files(session, {}).reply.empty());

  // Nowhere to place it: the refusal names the lack of room and the pool keeps the record.
  make_png(folder / "other.png", 4, 4, std::vector<uint8_t>(64, 255));
  session.scene_pointer = "/timelines/5/scene";
  report = import_media_files(session, {(folder / "other.png").string()});
  ASSERT_EQ(report.refusals.size(), 1u);
  EXPECT_EQ(report.refusals[0].second, "there was no room for it on any track");
  EXPECT_EQ(project.doc["media"].back()["name"], "other.png");

  // A pool that cannot take a record refuses the file and places nothing.
  project.doc["media"] = "broken";
  report = import_media_files(session, {(folder / "ok.png").string()});
  ASSERT_EQ(report.refusals.size(), 1u);
  EXPECT_EQ(report.refusals[0].second, "media is not an array");
}

TEST(MediaImport, ComponentNoticeOncePerRun) {
  const auto folder = scratch_folder("import-hevc");
  const std::string clip = (folder / "clip.mp4").string();
  lt::app::testing::make_h264_clip(clip, 32, 16, 3, 30);
  Project project;
  auto session = project.session();
  session.h264_decoder = false;
  auto first = import_media_files(session, {clip});
  EXPECT_EQ(first.reply, "1 clip needs a Windows component to play");
  EXPECT_EQ(first.imported, 1u);
  auto second = import_media_files(session, {clip});
  EXPECT_EQ(second.reply, "imported 1 file");
  EXPECT_EQ(project.doc["media"].size(), 1u);
  project.notice_shown = false;
  session.window = true;
  auto windowed = import_media_files(session, {clip});
  EXPECT_EQ(windowed.reply, "1 imported clip cannot play on this PC yet.");
  ASSERT_EQ(windowed.popups.size(), 1u);
  EXPECT_EQ(windowed.popups[0].detail, "Install the free HEVC component; nothing needs re-importing.\nclip.mp4");
  EXPECT_EQ(windowed.popups[0].second_button, "Not now");
}

}  // namespace
