#include "lt/ae/plan_entry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "plan/plan_build.hpp"
#include "plan/plan_colour.hpp"
#include "plan/plan_root.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;

// Writes one colour through the plan's colour rule and, for the object kind "glow", a glow helper.
class ColourProbeBuilder final : public PlanObjectBuilder {
 public:
  [[nodiscard]] std::optional<Json> build_layer(const Json& object, const PlanFrame&, PlanBuild& build,
                                                std::size_t) const override {
    Json layer{{"id", object_subject(object)}, {"colour", plan_colour_channel(0.5)}};
    if (object.value("kind", "") == "glow") layer["effects"] = Json::array({Json{{"helper", "glow"}}});
    if (object.value("kind", "") == "note") push_report_note(build.report, object_subject(object), "noted");
    return layer;
  }
};

TEST(PlanEntry, DocumentDefaultsAndOrder) {
  const Json plan = build_ae_plan(json("[]"), "Main", no_installed_fonts(), ColourProbeBuilder{});
  EXPECT_EQ(compact_json_text(plan),
            R"({"schema":"lumatrope-ae-plan/1","comp":{"name":"Main","width":1920.0,"height":1080.0,"fps":30.0,)"
            R"("duration_frames":1.0,"background":[0,0,0],"linear_blending":true,"working_gamma":2.2,)"
            R"("opaque_background":false},"precomps":[],"layers":[],"audio":[],"report":[]})");
}

TEST(PlanEntry, ColourPipelineBuildsTwiceWithLinearColours) {
  const Json plain =
      build_ae_plan(json(R"({"objects":[{"id":"a","kind":"note"}]})"), "C", no_installed_fonts(), ColourProbeBuilder{});
  EXPECT_FALSE(plain["comp"].contains("colour"));
  EXPECT_NEAR(plain["layers"][0]["colour"].get<double>(), 1.099 * std::pow(0.5, 0.45) - 0.099, 1e-12);

  const Json glow = build_ae_plan(json(R"({"objects":[{"id":"a","kind":"note"},{"id":"b","kind":"glow"}]})"), "C",
                                  no_installed_fonts(), ColourProbeBuilder{});
  EXPECT_EQ(compact_json_text(glow["comp"]["colour"]),
            R"({"bits_per_channel":16,"working_space":"sRGB IEC61966-2.1","linearize_working_space":true})");
  EXPECT_DOUBLE_EQ(glow["layers"][0]["colour"].get<double>(), 0.5);
  // The first build's notes are dropped with it.
  EXPECT_EQ(compact_json_text(glow["report"]), R"(["a: noted"])");
  EXPECT_FALSE(plan_colour_managed());
}

TEST(PlanEntry, ObjectNotesComeBeforeAudioNotes) {
  const Json plan = build_ae_plan(
      json(R"({"frame_width":"1280","objects":[{"id":"a"},{"id":"n","kind":"null","duration_frames":5}],
               "audio":[{"path":"C:\\Music\\Take.OGG"},{"record_frame":3,"duration_frames":4},{"path":"v.opus.wav"}]})"),
      "Main", no_installed_fonts());
  EXPECT_EQ(plan["comp"]["width"], 1920.0);
  EXPECT_EQ(compact_json_text(plan["report"]),
            R"(["a: object kind  not mapped","audio Take.OGG: After Effects can't import Ogg audio; left out"])");
  EXPECT_EQ(compact_json_text(plan["audio"]),
            R"([{"path":null,"in":3.0,"out":7.0,"source_in":0.0},{"path":"v.opus.wav","in":0.0,"out":0.0,"source_in":0.0}])");
  ASSERT_EQ(plan["layers"].size(), 1u);
  EXPECT_EQ(plan["layers"][0]["type"], "null");
}

TEST(PlanEntry, ColourPipelineDetection) {
  struct Case {
    const char* value;
    bool needs;
  } cases[] = {
      {R"([{"effects":[{"match_name":"ADBE Glo2"}]}])", true},
      {R"([{"effects":[{"helper":"vignette","effects":[{"helper":"glow"}]}]}])", true},
      {R"([{"match_name":"CC Composite","model":null}])", true},
      {R"([{"match_name":"CC Composite"}])", false},
      {R"([{"match_name":"adbe glo2","helper":"Glow"}])", false},
  };
  for (const auto& c : cases) EXPECT_EQ(needs_colour_pipeline(json(c.value)), c.needs) << c.value;
}

TEST(PlanEntry, ColourChannels) {
  ColourManagedScope encoded(false);
  EXPECT_DOUBLE_EQ(plan_colour_channel(-1), 0.0);
  EXPECT_DOUBLE_EQ(plan_colour_channel(2), 1.0);
  EXPECT_NEAR(plan_colour_channel(0.01), 0.045, 1e-15);
  EXPECT_NEAR(plan_colour_channel(0.018), 1.099 * std::pow(0.018, 0.45) - 0.099, 1e-15);
  EXPECT_DOUBLE_EQ(plan_colour_channel(NAN), 0.0);
  EXPECT_FALSE(read_plan_colour(json("[1,2]")).has_value());
  const auto read = read_plan_colour(json("[2,-1,0.5,9]"));
  ASSERT_TRUE(read.has_value());
  EXPECT_DOUBLE_EQ((*read)[0], 1.0);
  EXPECT_DOUBLE_EQ((*read)[1], 0.0);
}

TEST(PlanEntry, AudioRecordsAndUnimportableFiles) {
  Json report = Json::array();
  const Json records = build_audio_records(
      json(
          R"([{"path":"C:\\a\\music.OGG"},{"path":"m/b.flac"},{"path":"c.opus"},{"path":"d.wav","record_frame":10,"duration_frames":5,"source_in":2}])"),
      report);
  EXPECT_EQ(compact_json_text(records), R"([{"path":"d.wav","in":10.0,"out":15.0,"source_in":2.0}])");
  EXPECT_EQ(compact_json_text(report), R"(["audio music.OGG: After Effects can't import Ogg audio; left out",)"
                                       R"("audio b.flac: After Effects can't import FLAC audio; left out",)"
                                       R"("audio c.opus: After Effects can't import Opus audio; left out"])");
}

TEST(PlanEntry, NoteHelpers) {
  for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
           {"C:\\clips\\a.wav", "a.wav"}, {"media/b.flac", "b.flac"}, {"c.ogg", "c.ogg"}, {"dir/", ""}}) {
    EXPECT_EQ(path_file_name(path), name);
  }
  Json report = Json::array();
  push_report_note(report, "clip_3", "no match");
  const Json record = json(R"({"b":1,"a":2,"known":3})");
  push_report_note_list(report, "clip_3", "", &record, {"known"});
  push_report_note_list(report, "clip_3", "fill", &record, {"a", "b", "known"});
  push_report_note_list(report, "clip_3", "fill", nullptr, {});
  push_report_note_list(report, "clip_3", "x", &record, {"a"});
  EXPECT_EQ(compact_json_text(report),
            R"(["clip_3: no match","clip_3: not mapped yet: a, b","clip_3: x: not mapped yet: b, known"])");
  EXPECT_EQ(read_number_field(json(R"({"a":"1"})"), "a"), std::nullopt);
  EXPECT_EQ(read_number_field(json(R"({"a":-3})"), "a"), -3.0);
}

}  // namespace
}  // namespace lt::ae
