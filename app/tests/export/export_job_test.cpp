// Export jobs end to end: lumatrope-host --export queues a job whose worker is the real program, and
// ffprobe reads what it wrote; the App's queue, resume, cancel, repeat detection, refresh and quit guard.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../host/support/test_support.hpp"
#include "lt/app/export/export_jobs.hpp"
#include "lt/app/export/job_records.hpp"
#include "lt/app/probes/headless_gpu.hpp"
#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;
using testing::host_program;
using testing::run_program;
using testing::scratch_folder;
using testing::write_text;

// A 20 x 16 composition of ten frames: a full-size red square.
constexpr const char* kScene = R"({"timelineWidth":20,"timelineHeight":16,"tracks":[{"id":"t","clips":[
    {"id":"a","objectType":"shape","duration":10,
     "containers":{"source":{"entries":[{"id":"f","cap":"shape.fill"}]}},
     "properties":{"src.e_src_shape_geometry_rectangle_1.width":{"static":1},
                   "src.e_src_shape_geometry_rectangle_1.height":{"static":1},"src.f.color":{"static":[1,0,0]}}}]}]})";

std::string project_text() {
  return std::string(R"({"format":"lumatrope/2","timelines":[{"id":"tl_1","name":"main","scene":)") + kScene + "}]}";
}

Json probe(const fs::path& file) {
  auto run = platform::run_process_capturing({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                              "stream=codec_name,codec_type,width,height,nb_read_frames,sample_rate,"
                                              "channels:format=duration",
                                              "-of", "json", file.string()},
                                             "");
  if (!run || run->exit_code != 0) return Json::object();
  return Json::parse(run->output);
}

bool have_ffprobe() {
  auto run = platform::run_process_capturing({"ffprobe", "-version"}, "");
  return run && run->exit_code == 0;
}

class ExportJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!probes::create_headless_gpu()) GTEST_SKIP() << "no GPU adapter";
    folder_ = scratch_folder("export-jobs");
    project_ = folder_ / "p.kelverproj";
    write_text(project_, project_text());
    set_export_worker_program(host_program());
  }
  void TearDown() override { fs::remove_all(folder_); }

  testing::HostRun export_with(const Json& settings) {
    Json all = settings;
    all["dir"] = folder_.string();
    return run_program({"--export", project_.string(), all.dump()});
  }
  App open_app() {
    auto app = open_project_file({}, project_);
    EXPECT_TRUE(app) << app.error();
    return std::move(*app);
  }
  static std::optional<ExportOutcome> wait_for(App& app) {
    for (int i = 0; i < 1500; ++i) {
      if (auto outcome = poll_export_job(app)) return outcome;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return std::nullopt;
  }
  fs::path folder_, project_;
};

TEST_F(ExportJobs, AnMp4CarriesH264AndAacOfTheCompositionsSizeAndLength) {
  if (!have_ffprobe()) GTEST_SKIP() << "no ffprobe";
  const auto run = export_with({{"format", "video"}, {"name", "clip"}});
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("rendering in background - job "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("wrote 1 file\n"), std::string::npos) << run.out;
  const Json info = probe(folder_ / "clip.mp4");
  ASSERT_EQ(info["streams"].size(), 2u) << info.dump();
  const Json& video = info["streams"][0]["codec_type"] == "video" ? info["streams"][0] : info["streams"][1];
  const Json& audio = info["streams"][0]["codec_type"] == "video" ? info["streams"][1] : info["streams"][0];
  EXPECT_EQ(video["codec_name"], "h264");
  EXPECT_EQ(video["width"], 20);
  EXPECT_EQ(video["height"], 16);
  EXPECT_EQ(video["nb_read_frames"], "10");
  EXPECT_EQ(audio["codec_name"], "aac");
  EXPECT_EQ(audio["sample_rate"], "48000");
  EXPECT_EQ(audio["channels"], 2);
  EXPECT_NEAR(std::stod(info["format"]["duration"].get<std::string>()), 10.0 / 30.0, 0.05);
  // The job's status record says complete; no temporary file is left.
  auto record = read_json_record(job_sidecar_paths("clip", folder_).status);
  ASSERT_TRUE(record) << record.error();
  EXPECT_EQ((*record)["state"], "complete");
  // Only the job's own records stay beside the output.
  const auto records = job_sidecar_paths("clip", folder_);
  for (const auto& entry : fs::directory_iterator(folder_)) {
    if (entry.path() == records.status || entry.path() == records.source) continue;
    EXPECT_EQ(entry.path().filename().string().find(".lumatrope-"), std::string::npos) << entry.path();
  }
}

TEST_F(ExportJobs, SequenceGifStillAndAudioFilesReadBack) {
  if (!have_ffprobe()) GTEST_SKIP() << "no ffprobe";
  auto run = export_with({{"format", "sequence"}, {"name", "seq"}, {"digits", 3}});
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("wrote 10 files\n"), std::string::npos) << run.out;
  const Json frame = probe(folder_ / "seq" / "seq_009.png");
  ASSERT_EQ(frame["streams"].size(), 1u);
  EXPECT_EQ(frame["streams"][0]["codec_name"], "png");
  EXPECT_EQ(frame["streams"][0]["width"], 20);
  EXPECT_FALSE(fs::exists(folder_ / "seq" / "seq_010.png"));

  run = export_with({{"format", "gif"}, {"name", "anim"}, {"gifFps", 15}, {"gifScale", 100}});
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const Json gif = probe(folder_ / "anim.gif");
  ASSERT_EQ(gif["streams"].size(), 1u);
  EXPECT_EQ(gif["streams"][0]["codec_name"], "gif");
  EXPECT_EQ(gif["streams"][0]["nb_read_frames"], "5");

  run = export_with({{"format", "still"}, {"name", "still"}, {"stillType", "jpeg"}});
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_EQ(probe(folder_ / "still.jpg")["streams"][0]["codec_name"], "mjpeg");

  for (const char* codec : {"wav", "mp3", "opus"}) {
    run = export_with({{"format", "audio"}, {"name", std::string("sound_") + codec}, {"audioCodec", codec}});
    ASSERT_EQ(run.code, 0) << codec << run.out << run.err;
  }
  const Json wav = probe(folder_ / "sound_wav.wav");
  EXPECT_EQ(wav["streams"][0]["codec_name"], "pcm_s24le");
  EXPECT_NEAR(std::stod(wav["format"]["duration"].get<std::string>()), 10.0 / 30.0, 0.01);
  const Json mp3 = probe(folder_ / "sound_mp3.mp3");
  EXPECT_EQ(mp3["streams"][0]["codec_name"], "mp3");
  EXPECT_EQ(mp3["streams"][0]["sample_rate"], "48000");
  const Json opus = probe(folder_ / "sound_opus.opus");
  EXPECT_EQ(opus["streams"][0]["codec_name"], "opus");
  EXPECT_NEAR(std::stod(opus["format"]["duration"].get<std::string>()), 10.0 / 30.0, 0.03);
}

TEST_F(ExportJobs, RefusedSettingsAndRepeatsAreRefusedBeforeAnythingIsWritten) {
  App app = open_app();
  EXPECT_FALSE(handle_export_set(app, Json{{"format", "gif"}, {"gifFps", 24}}));
  EXPECT_TRUE(app.exports.panel.settings_refused);
  EXPECT_FALSE(handle_export_run(app));
  EXPECT_EQ(app.reply, kSettingsRefused);
  EXPECT_EQ(plan_export_checked(app.exports.panel).error(), kSettingsRefused);

  // A refresh names the export after the composition and saves beside the project.
  ASSERT_TRUE(handle_export_set(app, Json{{"format", "still"}, {"collision", "replace"}}));
  EXPECT_EQ(app.exports.panel.settings.name, "main");
  EXPECT_EQ(app.exports.panel.settings.dir, folder_.string());
  ASSERT_TRUE(handle_export_run(app)) << app.reply;
  EXPECT_FALSE(handle_export_run(app));
  EXPECT_EQ(app.reply, "a render is already running");
  auto outcome = wait_for(app);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->ok) << outcome->sentence;
  EXPECT_EQ(outcome->sentence, "wrote 1 file");

  const fs::path status = job_sidecar_paths("main", folder_).status;
  EXPECT_FALSE(handle_export_run(app));
  EXPECT_EQ(app.reply, "unchanged: that exact export is already complete; inspect export.status {\"job\":" +
                           units::quoted_text(status.string()) + "} or change its settings");
  EXPECT_EQ(resume_export_job(app, status).error(), "that export job is already complete");
  // Moving the playhead makes it another export.
  app.playhead = 3;
  ASSERT_TRUE(handle_export_run(app)) << app.reply;
  ASSERT_TRUE(wait_for(app));
}

TEST_F(ExportJobs, AStoppedSequenceResumesFromItsRecordedDoneCount) {
  App app = open_app();
  ASSERT_TRUE(handle_export_set(app, Json{{"format", "sequence"}, {"name", "cut"}}));
  ASSERT_TRUE(handle_export_run(app)) << app.reply;
  ASSERT_TRUE(handle_export_stop(app));
  EXPECT_EQ(app.reply, "stopping the render");
  auto outcome = wait_for(app);
  ASSERT_TRUE(outcome);
  const fs::path status = job_sidecar_paths("cut", folder_).status;
  auto record = *read_json_record(status);
  if (outcome->ok) GTEST_SKIP() << "the worker finished before the stop arrived";
  EXPECT_TRUE(outcome->stopped);
  EXPECT_EQ(outcome->sentence, "stopped by user");
  EXPECT_EQ(record["state"], "stopped");
  EXPECT_EQ(record["recoverable"], true);
  EXPECT_FALSE(handle_export_stop(app));
  EXPECT_EQ(app.reply, "no render is running");

  // Pretend four frames were written: the resume starts there, under the recorded folder name.
  record["done"] = 4;
  record["file"] = (folder_ / "cut" / "cut_00004.png").string();
  ASSERT_TRUE(write_json_record(status, record));
  ASSERT_TRUE(handle_export_resume(app, status)) << app.reply;
  EXPECT_EQ(app.reply, "resumed export job " + fs::weakly_canonical(status).string());
  auto queued = *read_json_record(status);
  EXPECT_EQ(queued["done"], 4);
  EXPECT_EQ(queued["resume"], true);
  outcome = wait_for(app);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->ok) << outcome->sentence;
  EXPECT_TRUE(fs::exists(folder_ / "cut" / "cut_00009.png"));
}

TEST_F(ExportJobs, AStatusLeftRunningByAnotherEditorReadsInterrupted) {
  App app = open_app();
  const JobSidecars job = job_sidecar_paths("ghost", folder_);
  ASSERT_TRUE(write_json_record(job.source, Json::object()));
  ASSERT_TRUE(write_json_record(job.status, export_job_status_json("running", 2, 10, "", job.source, std::nullopt)));
  EXPECT_TRUE(handle_export_status(app, job.status));
  const Json record = *read_json_record(job.status);
  EXPECT_EQ(record["state"], "interrupted");
  EXPECT_EQ(record["error"], "export worker is no longer running; resume from its immutable snapshot");
  // A source without its document refuses the resume with its sentence and starts nothing.
  EXPECT_FALSE(handle_export_resume(app, job.status));
  EXPECT_EQ(app.reply, "export source has no document");
  EXPECT_FALSE(app.exports.job);
}

TEST_F(ExportJobs, TheQuitGuardShowsOneDecisionWhileAJobRuns) {
  App app = open_app();
  app.unsaved_changes = false;
  EXPECT_TRUE(request_window_close(app));
  ASSERT_TRUE(handle_export_set(app, Json{{"format", "sequence"}, {"name", "guard"}}));
  ASSERT_TRUE(handle_export_run(app)) << app.reply;
  EXPECT_FALSE(request_window_close(app));
  EXPECT_FALSE(request_window_close(app));
  ASSERT_TRUE(app.popup);
  EXPECT_EQ(app.popup->kind, kExportRunningKind);
  EXPECT_EQ(app.popup->title, "Export is running");
  EXPECT_TRUE(app.popup_queue.empty());
  EXPECT_EQ(app.reply, "Export is running");
  ASSERT_TRUE(wait_for(app));
  app.popup.reset();
  EXPECT_TRUE(confirm_quit_while_exporting(app));
}

TEST_F(ExportJobs, RunsResumeAndStopByTheirCounts) {
  auto scene = engine::parse_scene_json(kScene);
  ASSERT_TRUE(scene);
  const ExportContext context = export_context_from_scene(*scene, "Comp", 0);
  ExportSettings settings;
  ASSERT_TRUE(apply_export_settings(
      settings, Json{{"format", "sequence"}, {"name", "r"}, {"dir", folder_.string()}, {"collision", "replace"}}));
  FontCatalogue fonts;
  auto go_on = [](const ExportProgress&) { return true; };
  auto stop = [](const ExportProgress&) { return false; };
  // Resumed past the end: nothing is submitted and the run still reports every file.
  auto past = run_export(settings, context, *scene, fonts, 50, go_on);
  ASSERT_TRUE(past) << past.error();
  EXPECT_EQ(*past, "wrote 10 files to " + (folder_ / "r").string());
  EXPECT_FALSE(fs::exists(folder_ / "r" / "r_00000.png"));
  auto stopped = run_export(settings, context, *scene, fonts, 3, stop);
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error(), "stopped after 3 of 10 frames");

  ASSERT_TRUE(apply_export_settings(settings, Json{{"format", "audio"}}));
  auto quiet = run_export(settings, context, *scene, fonts, 0, stop);
  ASSERT_FALSE(quiet);
  EXPECT_EQ(quiet.error(), "stopped");
  EXPECT_FALSE(fs::exists(folder_ / "r.wav"));
}

TEST(ExportRefresh, TheCompNameFillsOnlyAnEmptyName) {
  auto opened = open_scene_as_app({}, Json::parse(kScene), std::nullopt);
  ASSERT_TRUE(opened) << opened.error();
  App& app = *opened;
  app.comp_name = "   ";
  refresh_export_context(app);
  EXPECT_EQ(app.exports.panel.settings.name, "Comp");
  EXPECT_EQ(app.exports.panel.context.comp, "Comp");
  EXPECT_TRUE(app.exports.panel.settings.dir.empty());  // an unsaved project has no folder
  EXPECT_EQ(app.exports.document_fingerprint.size(), 16u);
  app.exports.panel.settings.name = "Mine";
  app.comp_name = "Other";
  refresh_export_context(app);
  EXPECT_EQ(app.exports.panel.settings.name, "Mine");
  app.marks = std::pair{2.0, 6.0};
  refresh_export_context(app);
  EXPECT_EQ(app.exports.panel.context.marks, std::optional(std::pair{2.0, 6.0}));
}

}  // namespace
}  // namespace lt::app
