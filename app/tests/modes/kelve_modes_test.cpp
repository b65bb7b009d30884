// The kelve compile and plan bake modes, run in-process.
#include <gtest/gtest.h>

#include "host/support/test_support.hpp"
#include "lt/units/json.hpp"

using namespace lt;
using lt::app::testing::read_text;
using lt::app::testing::run_in_process;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

const std::string kProject =
    R"({"timelines":[{"id":"tl_1","name":"One","scene":{"tracks":[{"id":"t","clips":[{"id":"n","objectType":"null","duration":10}]}]}},)"
    R"({"id":"tl_2","scene":{"tracks":[{"id":"t","clips":[{"id":"s","objectType":"solid","duration":10}]}]}}]})";

}  // namespace

TEST(KelveModes, CompileWritesThePayloadAndReports) {
  const auto folder = scratch_folder("kelve_mode");
  write_text(folder / "p.kelverproj", kProject);
  const std::string input = (folder / "p.kelverproj").string();
  const std::string output = (folder / "out.json").string();
  for (const char* mode : {"--kelve", "--compile"}) {
    const auto run = run_in_process({mode, input, output, "--comp", "+1"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "compiled   : 0 object(s) from " + input +
                           " - timeline\n  NOT SENT : s: Can't kelve this yet: solid\nwrote      : " + output + "\n");
    const auto payload = parse_json(read_text(output));
    ASSERT_TRUE(payload.has_value());
    EXPECT_TRUE((*payload)["objects"].empty());
  }
  const auto first = run_in_process({"--kelve", "--comp", "0", input, output});
  EXPECT_EQ(first.out, "compiled   : 1 object(s) from " + input + " - One\nwrote      : " + output + "\n");
}

TEST(KelveModes, CompileRefusals) {
  const auto folder = scratch_folder("kelve_mode_refusals");
  write_text(folder / "p.kelverproj", kProject);
  write_text(folder / "scene.json", R"({"tracks":[]})");
  write_text(folder / "bad.json", "{");
  const std::string project = (folder / "p.kelverproj").string();
  struct Case {
    std::vector<std::string> args;
    std::string err_start;
  } cases[] = {
      {{"--kelve"}, "could not read : "},
      {{"--kelve", (folder / "bad.json").string()}, "not JSON: "},
      {{"--kelve", project, "o.json", "--comp", "5"}, "--comp 5: this project has 2 comp(s)\n"},
      {{"--kelve", (folder / "scene.json").string(), "o.json", "--comp", "0"},
       "--comp 0: this file is a single scene, not a project\n"},
  };
  for (const Case& c : cases) {
    const auto run = run_in_process(c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.starts_with(c.err_start)) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(KelveModes, PlanBakeRewritesThePlanOrLeavesItAlone) {
  const auto folder = scratch_folder("ae_bake");
  write_text(folder / "plan.json", R"({"layers":[],"precomps":[]})");
  const auto run = run_in_process({"--ae-bake", (folder / "plan.json").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read_text(folder / "plan.json"), "{\n  \"layers\": [],\n  \"precomps\": []\n}");
  write_text(folder / "broken.json", "not json");
  const auto broken = run_in_process({"--ae-bake", (folder / "broken.json").string()});
  EXPECT_EQ(broken.code, 2);
  EXPECT_EQ(broken.err, "could not read the plan " + (folder / "broken.json").string() + "\n");
  EXPECT_EQ(read_text(folder / "broken.json"), "not json");
}

TEST(KelveModes, FusionWritesTheToolTextOfAPayload) {
  const auto folder = scratch_folder("fusion_mode");
  write_text(folder / "payload.json",
             R"({"frame_width":640,"frame_height":360,"clip_duration":24,"objects":[)"
             R"({"id":"t","kind":"text","text":"Hi","node_graph":{"nodes":[{"id":"m","type":"motionblur"}]}}]})");
  write_text(folder / "bad.json", R"({"frame_width":0,"objects":[]})");
  const std::string output = (folder / "out.setting").string();
  const auto run = run_in_process({"--fusion", (folder / "payload.json").string(), output});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "  WARNING  : the motionblur effect has no Fusion form yet and is left out\n"
                     "output     : Merge1\nwrote      : " + output + "\n");
  const std::string text = read_text(output);
  EXPECT_NE(text.find("Obj1Text = TextPlus {\r\n"), std::string::npos);
  EXPECT_NE(text.find("StyledText { Value = \"Hi\" }"), std::string::npos);
  const auto refused = run_in_process({"--fusion", (folder / "bad.json").string(), output});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err, "could not compile for Fusion: compiler frame dimensions must be 1..16384\n");
  EXPECT_EQ(read_text(output), text);
  EXPECT_EQ(run_in_process({"--fusion"}).err, "usage: lumatrope-host --fusion <payload.json> <out.setting>\n");
}
