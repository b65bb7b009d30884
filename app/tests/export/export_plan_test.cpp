// The export context and the plan: frames, names, sizes, collisions and every refusal, against a
// scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "lt/app/export/export_plan.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;

class ExportPlanning : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("export_plan_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    context_.comp = "Comp";
    context_.width = 1920;
    context_.height = 1080;
    context_.fps = 30;
    context_.length = 120;
    context_.playhead = 41.7;
  }
  void TearDown() override { fs::remove_all(folder_); }

  ExportSettings settings(const Json& object) {
    ExportSettings s;
    s.dir = folder_.string();
    s.name = "B";
    auto applied = apply_export_settings(s, object);
    EXPECT_TRUE(applied) << applied.error();
    return s;
  }
  std::string refusal(const Json& object, const EncoderAnswers& encoders = {true, true}) {
    auto plan = plan_export(settings(object), context_, encoders);
    return plan ? std::string("planned") : plan.error();
  }
  void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }

  fs::path folder_;
  ExportContext context_;
};

TEST_F(ExportPlanning, AStillIgnoresTheRangeAndTakesThePlayheadFrame) {
  auto plan = plan_export(settings({{"format", "still"}, {"range", "comp"}}), context_);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->frames, std::vector<double>{41});
  ASSERT_EQ(plan->outputs.size(), 1u);
  EXPECT_EQ(plan->outputs[0], folder_ / "B.png");
  EXPECT_EQ(plan->summary, "1 frame \u00b7 0:00 \u00b7 1920 \u00d7 1080 \u00b7 PNG still");
}

TEST_F(ExportPlanning, RangesMarksAndSizes) {
  EXPECT_EQ(refusal({{"range", "in-out"}}), "no in and out marks are set");
  EXPECT_EQ(refusal({{"format", "sequence"}, {"range", "playhead"}}),
            "one frame is a Still -- a sequence or a GIF takes the comp or in-out");
  context_.marks = std::pair{10.5, 20.2};
  auto marked = plan_export(settings({{"range", "in-out"}}), context_);
  ASSERT_TRUE(marked) << marked.error();
  ASSERT_EQ(marked->frames.size(), 11u);
  EXPECT_EQ(marked->frames.front(), 10);
  EXPECT_EQ(marked->frames.back(), 20);

  auto half = plan_export(settings({{"scale", 50}}), context_);
  ASSERT_TRUE(half);
  EXPECT_EQ(std::pair(half->width, half->height), std::pair(960u, 540u));
  context_.width = 1921;
  EXPECT_EQ(refusal({{"format", "video"}, {"sound", false}}),
            "Windows H264 requires even output width and height; dimensions will not be changed silently");
  EXPECT_EQ(refusal({{"format", "sequence"}}), "planned");
  context_.width = context_.height = 4096;
  EXPECT_EQ(refusal({{"supersampling", 4}}),
            "supersampled frame exceeds 36 million pixel budget; reduce output size or supersampling");
  context_.width = 4097;
  EXPECT_EQ(refusal({{"supersampling", 4}}),
            "supersampled dimensions exceed GPU texture limit; reduce output size or supersampling");
  context_.width = context_.height = 3000;
  EXPECT_EQ(refusal({{"supersampling", 2}}), "planned");
  context_.width = context_.height = 1;
  auto tiny = plan_export(settings({{"format", "gif"}, {"gifScale", 25}}), context_);
  ASSERT_TRUE(tiny);
  EXPECT_EQ(std::pair(tiny->width, tiny->height), std::pair(1u, 1u));
}

TEST_F(ExportPlanning, GifFramesStepByTheRatioOfRates) {
  auto at12 = plan_export(settings({{"format", "gif"}, {"gifFps", 12}}), context_);
  ASSERT_TRUE(at12);
  EXPECT_EQ(std::vector<double>(at12->frames.begin(), at12->frames.begin() + 5), (std::vector<double>{0, 2, 5, 7, 10}));
  EXPECT_EQ(at12->outputs, std::vector<fs::path>{folder_ / "B.gif"});
  context_.fps = 10;
  auto every = plan_export(settings({{"format", "gif"}, {"gifFps", 15}}), context_);
  ASSERT_TRUE(every);
  EXPECT_EQ(every->frames.size(), 120u);
}

TEST_F(ExportPlanning, SequenceFilesAreNumberedFromStartAtInTheirOwnFolder) {
  context_.marks = std::pair{100.0, 103.0};
  auto plan = plan_export(settings({{"range", "in-out"}, {"startAt", 1}, {"digits", 4}}), context_);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->outputs, (std::vector<fs::path>{folder_ / "B" / "B_0001.png", folder_ / "B" / "B_0002.png",
                                                  folder_ / "B" / "B_0003.png"}));
  auto negative = plan_export(settings({{"range", "in-out"}, {"startAt", -5}, {"digits", 4}}), context_);
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->outputs.front().filename(), "B_-005.png");
}

TEST_F(ExportPlanning, CollisionsAskNumberOrReplace) {
  // Ask counts existing outputs, and an empty sequence folder counts as one.
  fs::create_directories(folder_ / "B");
  EXPECT_EQ(refusal({{"collision", "ask"}}),
            "1 planned output already exists; choose numbered or replace, or confirm replacement in the UI");
  for (int i = 0; i < 3; ++i) touch(folder_ / "B" / ("B_0000" + std::to_string(i) + ".png"));
  EXPECT_EQ(refusal({{"collision", "ask"}}),
            "3 planned outputs already exist; choose numbered or replace, or confirm replacement in the UI");

  touch(folder_ / "B.mp4");
  touch(folder_ / "B_2.mp4");
  auto numbered = plan_export(settings({{"format", "video"}, {"sound", false}, {"collision", "numbered"}}), context_,
                              {true, false});
  ASSERT_TRUE(numbered) << numbered.error();
  EXPECT_EQ(numbered->outputs, std::vector<fs::path>{folder_ / "B_3.mp4"});
  EXPECT_EQ(numbered->existing, 0u);
  auto replaced = plan_export(settings({{"format", "video"}, {"sound", false}, {"collision", "replace"}}), context_,
                              {true, false});
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->outputs, std::vector<fs::path>{folder_ / "B.mp4"});
  EXPECT_EQ(replaced->existing, 1u);
}

TEST_F(ExportPlanning, FormatRefusalsComeFirst) {
  const std::pair<Json, std::string> cases[] = {
      {{{"format", "audio"}, {"audioCodec", "mp3"}, {"stereo", false}, {"mp3Bitrate", 192}},
       "mono MP3 supports up to 160 kbps; choose 128 kbps or stereo"},
      {{{"format", "audio"}, {"audioCodec", "mp3"}, {"stereo", false}, {"mp3Bitrate", 128}}, "planned"},
      {{{"format", "audio"}, {"audioCodec", "opus"}, {"audioRate", 44100}}, "Opus export currently takes 48000 Hz"},
      {{{"format", "audio"}, {"audioCodec", "flac"}},
       "FLAC audio export is not built yet -- WAV/PCM and Opus are available now"},
      {{{"format", "video"}, {"videoCodec", "av1"}},
       "Callable Windows video is H264/MP4 only; legacy settings remain readable but are not encoders"},
      {{{"format", "video"}, {"videoAlpha", true}},
       "Windows H264/MP4 does not support alpha; choose an alpha image sequence"},
      {{{"format", "video"}, {"soundRate", 44100}}, "Windows video sound requires available AAC at 48000 Hz"},
      {{{"format", "video"}, {"supersampling", 2}, {"scale", 50}}, "planned"},
  };
  for (const auto& [object, expected] : cases) EXPECT_EQ(refusal(object), expected) << object.dump();
  // Without an AAC encoder a silent video plans and one with sound does not.
  EXPECT_EQ(refusal({{"format", "video"}, {"sound", false}}, {true, false}), "planned");
  EXPECT_EQ(refusal({{"format", "video"}}, {true, false}), "Windows video sound requires available AAC at 48000 Hz");
  EXPECT_EQ(refusal({{"format", "video"}}, {false, true}),
            "Windows H264 encoder unavailable; choose an image sequence. No installation attempted");

  ExportSettings unnamed = settings(Json::object());
  unnamed.name = "  ";
  EXPECT_EQ(plan_export(unnamed, context_).error(), "give the export a name");
  unnamed.name = "B";
  unnamed.dir = "";
  EXPECT_EQ(plan_export(unnamed, context_).error(), "choose where to save it");
}

TEST_F(ExportPlanning, AudioSummaryAndDurations) {
  auto plan = plan_export(settings({{"format", "audio"}, {"audioCodec", "mp3"}}), context_);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->frames, (std::vector<double>{0, 120}));
  EXPECT_EQ(plan->outputs, std::vector<fs::path>{folder_ / "B.mp3"});
  EXPECT_EQ(plan->summary, "0:04 \u00b7 MP3 192 kbps \u00b7 48000 Hz stereo");
  EXPECT_EQ(duration_text(22410, 30), "12:27");
  EXPECT_EQ(duration_text(-5, 0), "0:00");
}

TEST_F(ExportPlanning, ARecordedRangeTooLongOrNotFiniteIsRefused) {
  context_.length = 1e12;
  EXPECT_EQ(refusal({{"format", "sequence"}}), "the export range holds more than 10000000 frames");
  context_.length = std::numeric_limits<double>::infinity();
  EXPECT_EQ(refusal({{"format", "sequence"}}), "the export range is not a finite span of frames");
}

TEST(ExportContext, FromASceneAndBackFromItsRecordedForm) {
  engine::SceneModel scene;
  scene.fps = 0;
  scene.width = 640;
  scene.height = 360;
  scene.work_end = 90;
  const ExportContext context = export_context_from_scene(scene, "Main", 3.5);
  EXPECT_EQ(context.fps, 30);
  EXPECT_EQ(context.length, 1);
  ASSERT_TRUE(context.marks);
  EXPECT_EQ(*context.marks, std::pair(0.0, 90.0));

  auto back = export_context_from_recorded(export_context_to_json(context));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, context);
  ExportContext unmarked = context;
  unmarked.marks.reset();
  EXPECT_TRUE(export_context_to_json(unmarked)["marks"].is_null());
  EXPECT_EQ(*export_context_from_recorded(export_context_to_json(unmarked)), unmarked);

  const std::pair<const char*, const char*> refusals[] = {
      {R"({"marks":[10]})", "recorded export marks are invalid"},
      {R"({"marks":["a",5]})", "recorded export mark In is not a number"},
      {R"({"marks":[1,null]})", "recorded export mark Out is not a number"},
      {R"({"width":1,"height":1,"length":1,"playhead":0})", "recorded export context has no numeric fps"},
      {R"({"width":1,"fps":1,"length":1})", "recorded export context has no numeric height"},
      {R"([1,2])", "recorded export context has no numeric width"},
  };
  for (const auto& [text, why] : refusals) {
    auto read = export_context_from_recorded(Json::parse(text));
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error(), why);
  }
  auto nameless = export_context_from_recorded(Json::parse(R"({"width":1,"height":1,"fps":1,"length":1,"playhead":0})"));
  ASSERT_TRUE(nameless);
  EXPECT_EQ(nameless->comp, "Comp");
}

TEST(ExportCapabilities, CallableFollowsTheEncoderAnswer) {
  const Json with = export_capabilities_json({true, true});
  const Json without = export_capabilities_json({false, false});
  EXPECT_EQ(with["callable"]["videoCodecs"], Json::array({"h264"}));
  EXPECT_EQ(without["callable"]["videoCodecs"], Json::array());
  EXPECT_EQ(without["callable"]["videoContainers"], Json::array());
  Json rest = without;
  rest["callable"]["videoCodecs"] = with["callable"]["videoCodecs"];
  rest["callable"]["videoContainers"] = with["callable"]["videoContainers"];
  EXPECT_TRUE(strict_equal(rest, with));
  EXPECT_EQ(with["callable"]["audioCodecs"], Json::array({"wav", "opus", "mp3"}));
  EXPECT_EQ(with["acceptedSettings"]["audioCodecs"], Json::array({"wav", "mp3", "flac", "opus"}));
  EXPECT_TRUE(strict_equal(export_capabilities_json(), export_capabilities_json()));
}

}  // namespace
}  // namespace lt::app
