// --doc and --migrate-ids on small scenes.
#include <gtest/gtest.h>

#include "host/support/test_support.hpp"
#include "lt/units/json.hpp"

namespace fs = std::filesystem;
using lt::app::testing::read_text;
using lt::app::testing::run_in_process;
using lt::app::testing::run_program;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

const std::string kGroupScene = R"({"sceneVersion":7,"ppf":2,"sceneFps":25,"tracks":[
  {"id":"v1","clips":[
    {"id":"g","objectType":"group","left":0,"duration":4,
     "tracks":[{"id":"inner","clips":[{"id":"kid","objectType":"shape","left":2,"duration":2}]}]},
    {"id":"c2","objectType":"text","left":10,"duration":3,
     "containers":{"transform":{"entries":[{"id":"P","cap":"transform.placement"}]}},
     "properties":{"tr.P.scaleX":{"static":2,"keyframes":[{"frame":0,"value":1},{"frame":4.5,"value":2}]}}}]}],
  "audioTracks":[{"id":"a1","clips":[{"id":"snd","objectType":"audio","left":0,"duration":9}]}]})";

}  // namespace

TEST(DocReport, EmptyScene) {
  const fs::path folder = scratch_folder("doc-empty");
  write_text(folder / "s.json", R"({"tracks":[]})");
  const std::string path = (folder / "s.json").string();
  const auto run = run_in_process({"--doc", path});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "{\n  \"ok\": true,\n  \"file\": \"" + path +
                         "\",\n  \"version\": 7, \"ppf\": 1, \"fps\": 30,\n  \"width\": 1920, \"height\": 1080,\n"
                         "  \"trackCount\": 0, \"clipCount\": 0,\n  \"clips\": [\n\n  ],\n  \"table\": [],\n"
                         "  \"walk\": {\"clips\": 0, \"frames\": 1,\n    \"draw\": [[]]\n  }\n}\n");
}

TEST(DocReport, ClipsTableAndWalk) {
  const fs::path folder = scratch_folder("doc-group");
  write_text(folder / "s.json", kGroupScene);
  const auto run = run_in_process({"--doc", (folder / "s.json").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  auto report = lt::parse_json(run.out);
  ASSERT_TRUE(report) << run.out;
  EXPECT_EQ((*report)["fps"], 25);
  EXPECT_EQ((*report)["clipCount"], 4);
  const lt::Json& clips = (*report)["clips"];
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[1]["id"], "kid");
  EXPECT_EQ(clips[1]["track"], "inner");
  EXPECT_EQ(clips[2]["startFrame"], 5);
  EXPECT_EQ(clips[2]["transformEntry"], "P");
  EXPECT_EQ(clips[2]["keys"]["scaleX"]["present"], true);
  EXPECT_EQ(lt::compact_json_text(clips[2]["keys"]["scaleX"]["frames"]), "[0,4.5]");
  EXPECT_EQ(lt::compact_json_text(clips[0]["keys"]["center"]),
            R"({"resolved":"center","present":false,"static":null,"kf":0,"frames":[]})");
  EXPECT_EQ((*report)["walk"]["frames"], 9);
  EXPECT_EQ((*report)["walk"]["draw"].size(), 9u);
}

TEST(DocReport, Refusals) {
  const fs::path folder = scratch_folder("doc-bad");
  EXPECT_EQ(run_in_process({"--doc"}).err, "usage: lumatrope-host --doc <scene.json>\n");
  const auto missing = run_in_process({"--doc", (folder / "none").string()});
  EXPECT_EQ(missing.code, 2);
  struct Case {
    std::string text;
    std::string out;
  };
  const Case cases[] = {
      {"[]", R"({"ok":false,"why":"no tracks array -- not a scene"})"},
      {"{}", R"({"ok":false,"why":"no tracks array -- not a scene"})"},
      {R"({"sceneVersion":8,"tracks":[]})", R"({"ok":false,"why":"sceneVersion 8, this build knows 7"})"}};
  for (const auto& c : cases) {
    write_text(folder / "s.json", c.text);
    const auto run = run_in_process({"--doc", (folder / "s.json").string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, c.out + "\n");
  }
  write_text(folder / "s.json", "{");
  EXPECT_TRUE(
      run_in_process({"--doc", (folder / "s.json").string()}).out.starts_with(R"({"ok":false,"why":"not JSON: )"));
}

TEST(MigrateIds, ReportsAndWritesTheMigratedDocument) {
  const fs::path folder = scratch_folder("migrate");
  write_text(folder / "s.json", kGroupScene);
  const std::string out = (folder / "out.json").string();
  const auto run = run_program({"--migrate-ids", (folder / "s.json").string(), "--out", out});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "wrote " + out + "\n");
  auto report = lt::parse_json(run.out);
  ASSERT_TRUE(report) << run.out;
  EXPECT_EQ((*report)["valuesCompared"], 36);  // four clips, audio included
  EXPECT_EQ((*report)["valuesLost"], 0);
  EXPECT_EQ((*report)["idempotent"], true);
  EXPECT_EQ((*report)["deterministic"], true);
  EXPECT_FALSE(read_text(out).ends_with("\n"));

  // Its own output migrates to nothing new.
  const auto again = run_in_process({"--migrate-ids", out});
  EXPECT_EQ((*lt::parse_json(again.out))["renamed"], 0);
}

TEST(MigrateIds, CountsRewrittenPromotedKeys) {
  // Two promoted keys name the renamed entry (one on the clip, one in its container); a third does not.
  const fs::path folder = scratch_folder("migrate-promoted");
  write_text(folder / "s.json", R"({"tracks":[{"id":"v","clips":[{"id":"c","duration":1,"promoted":["tr.P.x"],
    "containers":{"transform":{"entries":[{"id":"P","cap":"transform.placement"}],"promoted":["tr.P.scaleX","other"]}},
    "properties":{"tr.P.scaleX":{"static":1}}}]}]})");
  const auto run = run_in_process({"--migrate-ids", (folder / "s.json").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\"renamed\": 1, \"keysRewritten\": 3, \"promotedRewritten\": 2,\n"), std::string::npos)
      << run.out;
}

TEST(MigrateIds, NoSceneAndRefusals) {
  const fs::path folder = scratch_folder("migrate-bad");
  write_text(folder / "x.json", R"({"a":1})");
  const auto none = run_in_process({"--migrate-ids", (folder / "x.json").string(), "--out"});
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.err, "");
  EXPECT_NE(none.out.find("\"valuesCompared\": 0, \"valuesLost\": 1,\n"
                          "  \"lost\": [\"no scene found in this file - nothing was verified\"],"),
            std::string::npos);
  EXPECT_EQ(run_in_process({"--migrate-ids"}).err, "usage: lumatrope-host --migrate-ids <scene.json> [--out <file>]\n");
  write_text(folder / "bad.json", "[");
  EXPECT_EQ(run_in_process({"--migrate-ids", (folder / "bad.json").string()}).code, 1);
  const auto unwritable =
      run_in_process({"--migrate-ids", (folder / "x.json").string(), "--out", (folder / "no" / "o.json").string()});
  EXPECT_EQ(unwritable.code, 2);
  EXPECT_TRUE(unwritable.err.starts_with("could not write " + (folder / "no" / "o.json").string() + ": "));
  EXPECT_TRUE(unwritable.out.starts_with("{\n  \"ok\": true,"));
}
