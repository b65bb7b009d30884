// --history and --rules, run in-process on small files.
#include <gtest/gtest.h>

#include "host/support/test_support.hpp"
#include "lt/units/json.hpp"

namespace fs = std::filesystem;
using lt::app::testing::run_in_process;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

class ModeFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = scratch_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  std::string file(const std::string& name, const std::string& text) {
    write_text(folder_ / name, text);
    return (folder_ / name).string();
  }
  fs::path folder_;
};

using HistoryMode = ModeFiles;
using RulesMode = ModeFiles;

}  // namespace

TEST_F(HistoryMode, StepsReportPositionAndDocument) {
  const auto run = run_in_process(
      {"--history", file("steps.json", R"([["push",{"a":1}],["push",{"a":2}],["undo"],["redo"],["redo"]])")});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, R"({"ok":true,"limit":100,"steps":[)"
                     R"({"op":"push","moved":true,"index":0,"len":1,"doc":{"a":1}},)"
                     R"({"op":"push","moved":true,"index":1,"len":2,"doc":{"a":2}},)"
                     R"({"op":"undo","moved":true,"index":0,"len":2,"doc":{"a":1}},)"
                     R"({"op":"redo","moved":true,"index":1,"len":2,"doc":{"a":2}},)"
                     R"({"op":"redo","moved":false,"index":1,"len":2,"doc":{"a":2}}]})"
                     "\n");
}

TEST_F(HistoryMode, OddStepsAndLimits) {
  struct Case {
    std::string steps;
    std::string out;
  };
  const Case cases[] = {
      {"[]", R"({"ok":true,"limit":100,"steps":[]})"},
      {R"([["undo"]])",
       R"({"ok":true,"limit":100,"steps":[{"op":"undo","moved":false,"index":-1,"len":0,"doc":null}]})"},
      {R"([["jump"]])",
       R"({"ok":true,"limit":100,"steps":[{"op":"jump","moved":false,"index":-1,"len":0,"doc":null}]})"},
      {R"(["push"])", R"({"ok":true,"limit":100,"steps":[{"op":"","moved":false,"index":-1,"len":0,"doc":null}]})"},
      {R"([["push"]])", R"({"ok":true,"limit":100,"steps":[{"op":"push","moved":true,"index":0,"len":1,"doc":null}]})"},
      {R"({"a":1})", R"({"ok":true,"limit":100,"steps":[]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(run_in_process({"--history", file("s.json", c.steps)}).out, c.out + "\n");

  std::string many = "[";
  for (int k = 0; k < 105; ++k) many += std::string(k ? "," : "") + "[\"push\"," + std::to_string(k) + "]";
  const auto run = run_in_process({"--history", file("many.json", many + "]")});
  EXPECT_NE(run.out.find(R"({"op":"push","moved":true,"index":99,"len":100,"doc":104}]})"), std::string::npos);
}

TEST_F(HistoryMode, Refusals) {
  const auto usage = run_in_process({"--history"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.err, "usage: lumatrope-host --history <steps.json>\n");
  const auto missing = run_in_process({"--history", (folder_ / "none.json").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(missing.err.starts_with("could not read " + (folder_ / "none.json").string() + ": "));
  const auto bad = run_in_process({"--history", file("bad.json", "[")});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.out.starts_with(R"({"ok":false,"why":")")) << bad.out;
}

TEST_F(RulesMode, AnswersEveryRule) {
  const std::string nodes = file("nodes.json", R"({"rect":{"out":"shape"},"blur":{"out":"shape"},"x":{}})");
  const std::string props =
      file("props.json",
           R"({"defs":[{"key":"opacity","scalar":true,"rest":1},{"key":"tint","scalar":false,"rest":[1,1]}]})");
  const std::string asks = file("asks.json", R"([
    {"rule":"sample","keyframes":[{"frame":0,"value":0},{"frame":10,"value":10,"easing":"Linear"}],"frame":5,"key":"opacity"},
    {"rule":"sample","keyframes":[],"frame":5},
    {"rule":"ranges","ranges":[{"start":4.6,"end":9},{"start":-2,"end":3},{"start":2,"end":5}]},
    {"rule":"colour","alsoUsed":["#ffd76f",5]},
    {"rule":"crops","clip":{"nestedTimelineId":"t2"}},
    {"rule":"chain","graph":{"nodes":[{"id":"a","type":"rect"},{"id":"b","type":"blur"}],
                             "connections":[{"from":"a","to":"b"}]}},
    {"rule":"blank"},
    {"rule":"ease","t":0,"handles":[0.5,2,0.5,-1]},
    {"rule":"ease","t":1,"handles":[0.1]},
    {"rule":"fuse","clip":{"maskTargets":[{"trackId":"v1","ranges":[{"start":0,"end":5}],"colour":"#5eead4"},
                                          {"trackId":"v1","ranges":[{"start":4,"end":8}]}]}},
    {"rule":"Sample"},
    {"frame":3},
    7
  ])");
  const auto run = run_in_process({"--rules", asks, nodes, props});
  EXPECT_EQ(run.code, 0) << run.err;
  auto result = lt::parse_json(run.out);
  ASSERT_TRUE(result) << run.out;
  EXPECT_EQ((*result)["schema"], 2);
  EXPECT_EQ((*result)["nodeTypes"], 3);
  const lt::Json& answers = (*result)["answers"];
  ASSERT_EQ(answers.size(), 13u);
  EXPECT_EQ(answers[0]["answer"], 5.0);
  EXPECT_TRUE(answers[1]["answer"].is_null());
  EXPECT_EQ(lt::compact_json_text(answers[2]["answer"]), R"([{"start":0.0,"end":9.0}])");
  EXPECT_EQ(answers[3]["answer"], "#5eead4");
  EXPECT_EQ(answers[4]["answer"], true);
  EXPECT_EQ(lt::compact_json_text(answers[5]["answer"]), R"(["a","b"])");
  EXPECT_EQ(lt::compact_json_text(answers[6]["answer"]),
            R"({"opacity":{"keyframes":[],"static":1},"tint":{"keyframes":[],"static":[1,1]}})");
  EXPECT_EQ(lt::compact_json_text(answers[7]["answer"]), R"({"y":0.0,"bits":"0000000000000000"})");
  EXPECT_EQ(lt::compact_json_text(answers[8]["answer"]), R"({"y":1.0,"bits":"3ff0000000000000"})");
  EXPECT_EQ(answers[9]["answer"].size(), 1u);
  EXPECT_EQ(lt::compact_json_text(answers[10]), R"({"rule":"Sample","answer":null})");
  EXPECT_EQ(lt::compact_json_text(answers[11]), R"({"rule":"","answer":null})");
  EXPECT_EQ(lt::compact_json_text(answers[12]), R"({"rule":"","answer":null})");
}

TEST_F(RulesMode, FilesAndRefusals) {
  const std::string props = file("p.json", "not json");
  const std::string nodes = file("n.json", R"({"nodes":{"a":{}}})");
  const auto empty = run_in_process({"--rules", file("a.json", "{}"), nodes, props});
  EXPECT_EQ(empty.out, "{\"ok\":true,\"schema\":0,\"nodeTypes\":1,\"answers\":[]}\n");

  const auto usage = run_in_process({"--rules"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.err, "usage: lumatrope-host --rules <asks.json> [nodes.json] [properties.json]\n");

  // The node and property files are read before the asks are parsed.
  const auto unread = run_in_process({"--rules", file("bad.json", "["), (folder_ / "none.json").string(), props});
  EXPECT_EQ(unread.code, 2);
  EXPECT_TRUE(unread.err.starts_with("could not read " + (folder_ / "none.json").string() + ": "));
  EXPECT_EQ(unread.out, "");
  const auto bad = run_in_process({"--rules", file("bad.json", "["), nodes, props});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.out.starts_with(R"({"ok":false,"why":")"));
}

TEST_F(RulesMode, ShippedDefaultFilesAnswerWithOnlyAnAsksFile) {
  // The default node type and property files are the program's own, found from the source folder.
  const std::string asks = file("asks.json", R"([
    {"rule":"chain","graph":{"nodes":[{"id":"t","type":"trim"},{"id":"o","type":"outline"},{"id":"b","type":"blur"},
                                      {"id":"f","type":"textfollower"},{"id":"m","type":"shapemask"}],
                             "connections":[{"from":"t","to":"o"},{"from":"o","to":"b"}]}},
    {"rule":"blank"},
    {"rule":"sample","key":"center","keyframes":[{"frame":0,"value":[0,0]},{"frame":4,"value":[4,8]}],"frame":2}
  ])");
  lt::platform::SpawnOptions options;
  options.working_folder = LT_SOURCE_ROOT;
  const auto run = lt::app::testing::run_program({"--rules", asks}, "", options);
  ASSERT_EQ(run.code, 0) << run.err;
  auto result = lt::parse_json(run.out);
  ASSERT_TRUE(result) << run.out;
  EXPECT_EQ((*result)["schema"], 9);
  EXPECT_EQ((*result)["nodeTypes"], 30);
  const lt::Json& answers = (*result)["answers"];
  EXPECT_EQ(lt::compact_json_text(answers[0]["answer"]), R"(["t","o","f","b"])");
  EXPECT_EQ(lt::compact_json_text(answers[1]["answer"]),
            R"({"center":{"keyframes":[],"static":[0.5,0.5]},"centerX":{"keyframes":[],"static":0.5},)"
            R"("centerY":{"keyframes":[],"static":0.5},"size":{"keyframes":[],"static":1.0},)"
            R"("scaleX":{"keyframes":[],"static":1.0},"scaleY":{"keyframes":[],"static":1.0},)"
            R"("angle":{"keyframes":[],"static":0.0},"anchor":{"keyframes":[],"static":[0,0]},)"
            R"("blend":{"keyframes":[],"static":1.0}})");
  EXPECT_EQ(lt::compact_json_text(answers[2]["answer"]), "[2.0,4.0]");
}

TEST_F(HistoryMode, DeeplyNestedInputIsRefusedNotRecursedInto) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const char* mode : {"--history", "--rules", "--doc", "--migrate-ids"}) {
    const std::string path = file("deep.json", deep);
    std::vector<std::string> args = {mode, path};
    if (std::string(mode) == "--rules") args = {mode, path, path, path};
    const auto run = run_in_process(args);
    EXPECT_EQ(run.code, 1) << mode;
    EXPECT_TRUE(run.out.starts_with(R"({"ok":false,"why":")")) << mode << " " << run.out.substr(0, 80);
  }
}
