// --edit, run in-process on small files.
#include <gtest/gtest.h>

#include "host/support/test_support.hpp"
#include "lt/units/json.hpp"

using lt::app::testing::run_in_process;
using lt::app::testing::run_program;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

constexpr const char* kScene =
    R"({"ppf":1,"tracks":[{"id":"track_1","clips":[{"id":"clip_1","objectType":"shape","left":0,"duration":30}]},)"
    R"({"id":"track_2","clips":[]}]})";

// Each file keeps its own folder: a scratch folder starts empty every time it is asked for.
std::string file(const std::string& name, const std::string& text) {
  static int count = 0;
  const auto folder = scratch_folder("edit-script-" + std::to_string(++count));
  write_text(folder / name, text);
  return (folder / name).string();
}

TEST(EditScriptMode, RunsEachOpAndPrintsTheDocument) {
  const auto run = run_in_process({"--edit", file("scene.json", kScene),
                                   file("ops.json", R"([{"op":"move","clip":"nope","left":5},{"op":"Move"},{}])")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, std::string("{\n  \"ok\": true,\n  \"results\": [") +
                         R"({"op":"move","changed":false,"why":"no such clip"},)"
                         R"({"op":"Move","changed":false,"why":"unknown op"},)"
                         R"({"op":"","changed":false,"why":"unknown op"}],)" +
                         "\n  \"doc\": " + kScene + "\n}\n");

  const auto moved =
      run_in_process({"--edit", file("scene.json", kScene),
                      file("ops.json", R"([{"op":"move","clip":"clip_1","left":12,"track":"track_2"}])")});
  EXPECT_EQ(moved.code, 0);
  EXPECT_NE(moved.out.find(R"({"op":"move","changed":true,"why":""})"), std::string::npos) << moved.out;
}

constexpr const char* kFiveOpsScene = R"({"ppf":1,"clipCounter":3,"tracks":[
  {"id":"track_1","clips":[
    {"id":"clip_1","objectType":"shape","left":0,"duration":30,
     "containers":{"transform":{"entries":[{"id":"P","cap":"transform.placement"}]}},
     "properties":{"tr.P.rotation":{"keyframes":[],"static":0.0},"n":5}},
    {"id":"g","objectType":"group","left":100,"duration":20,
     "tracks":[{"id":"in","clips":[{"id":"m","left":0,"duration":10}]}]}]},
  {"id":"track_2","clips":[]}]})";

// One refusal of each op; none of them may change the document.
constexpr const char* kRefusedOps = R"([
  {"op":"move","clip":"nope","left":5},
  {"op":"putKeyframe","clip":"clip_1","key":"n","frame":4,"value":1},
  {"op":"removeKeyframe","clip":"clip_1","key":"angle","frame":4},
  {"op":"ungroup","clip":"clip_1"},
  {"op":"group","clips":[]}])";

TEST(EditScriptMode, TheProgramRunsEachOpDoneAndRefused) {
  const auto run = run_program({"--edit", file("scene.json", kFiveOpsScene), file("ops.json", R"([
    {"op":"move","clip":"clip_1","left":40,"track":"track_2"},
    {"op":"move","clip":"nope","left":5},
    {"op":"putKeyframe","clip":"clip_1","key":"angle","frame":4,"value":1.0},
    {"op":"putKeyframe","clip":"clip_1","key":"n","frame":4,"value":1},
    {"op":"removeKeyframe","clip":"clip_1","key":"angle","frame":4},
    {"op":"removeKeyframe","clip":"clip_1","key":"angle","frame":4},
    {"op":"ungroup","clip":"g"},
    {"op":"ungroup","clip":"clip_1"},
    {"op":"group","clips":["clip_1","m"]},
    {"op":"group","clips":[]}])")});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto report = lt::parse_json(run.out);
  ASSERT_TRUE(report) << run.out;
  EXPECT_EQ(lt::compact_json_text((*report)["results"]),
            R"([{"op":"move","changed":true,"why":""},{"op":"move","changed":false,"why":"no such clip"},)"
            R"({"op":"putKeyframe","changed":true,"why":""},)"
            R"({"op":"putKeyframe","changed":false,"why":"no such property on this clip"},)"
            R"({"op":"removeKeyframe","changed":true,"why":""},)"
            R"({"op":"removeKeyframe","changed":false,"why":"no keyframe on that frame"},)"
            R"({"op":"ungroup","changed":true,"why":""},)"
            R"({"op":"ungroup","changed":false,"why":"that clip is not a group"},)"
            R"({"op":"group","changed":true,"why":""},)"
            R"({"op":"group","changed":false,"why":"a group needs at least one object"}])");
  // clip_1 and m end in one new group on track_1; track_2 is empty again.
  const lt::Json& tracks = (*report)["doc"]["tracks"];
  ASSERT_EQ(tracks[0]["clips"].size(), 1u);
  EXPECT_EQ(tracks[0]["clips"][0]["objectType"], "group");
  EXPECT_TRUE(tracks[1]["clips"].empty());

  const auto refused = run_program({"--edit", file("scene.json", kFiveOpsScene), file("ops.json", kRefusedOps)});
  ASSERT_EQ(refused.code, 0) << refused.err;
  const auto unchanged = lt::parse_json(refused.out);
  ASSERT_TRUE(unchanged) << refused.out;
  for (const lt::Json& result : (*unchanged)["results"]) EXPECT_EQ(result["changed"], false) << result;
  EXPECT_TRUE(lt::strict_equal((*unchanged)["doc"], *lt::parse_json(kFiveOpsScene))) << refused.out;
}

TEST(EditScriptMode, Refusals) {
  const auto usage = run_in_process({"--edit", "only-one.json"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.err, "usage: lumatrope-host --edit <scene.json> <ops.json>\n");
  const auto not_list = run_in_process({"--edit", file("scene.json", kScene), file("ops.json", "{}")});
  EXPECT_EQ(not_list.code, 1);
  EXPECT_EQ(not_list.out, "{\"ok\":false,\"why\":\"ops is not a list\"}\n");
  const auto bad_json = run_in_process({"--edit", file("scene.json", kScene), file("ops.json", "[1,")});
  EXPECT_EQ(bad_json.code, 1);
  EXPECT_EQ(bad_json.out.rfind("{\"ok\":false,\"why\":\"not valid JSON", 0), 0u) << bad_json.out;
  const auto missing = run_in_process({"--edit", "/nonexistent/scene.json", file("ops.json", "[]")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err.rfind("could not read /nonexistent/scene.json: ", 0), 0u) << missing.err;
}

}  // namespace
