// The real lumatrope-host program: its arguments, streams and exit codes.
#include <gtest/gtest.h>

#include "lt/app/host/crash_log.hpp"
#include "lt/units/json.hpp"
#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app::testing;

TEST(HostProgram, VersionUsageAndHooks) {
  const auto version = run_program({"--version-json"});
  EXPECT_EQ(version.code, 0);
  ASSERT_TRUE(lt::parse_json(version.out)) << version.out;
  EXPECT_EQ(version.err, "");

  const auto unknown = run_program({"--MCP"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_TRUE(unknown.err.starts_with("unknown argument: --MCP\n"));
  EXPECT_EQ(unknown.out, "");

  EXPECT_EQ(run_program({"--lumatrope-hook-uninstall"}).code, 0);
}

TEST(HostProgram, VersionNamesTheCommitItWasBuiltFrom) {
  const std::string source = LT_SOURCE_ROOT;
  if (!fs::exists(fs::path(source) / ".git")) GTEST_SKIP() << "the source is not a git checkout";
  const auto head = lt::platform::run_process_capturing({"git", "-C", source, "rev-parse", "HEAD"}, "");
  const auto changes =
      lt::platform::run_process_capturing({"git", "-C", source, "status", "--porcelain", "--untracked-files=no"}, "");
  ASSERT_TRUE(head && head->exit_code == 0 && changes && changes->exit_code == 0);
  const auto info = lt::parse_json(run_program({"--version-json"}).out);
  ASSERT_TRUE(info);
  EXPECT_EQ((*info)["commit"].get<std::string>() + "\n", head->output);
  EXPECT_EQ((*info)["sourceDirty"].get<bool>(), !changes->output.empty()) << changes->output;
}

TEST(HostProgram, HeadlessModesOnFixtureFiles) {
  const fs::path folder = scratch_folder("program-modes");
  write_text(folder / "steps.json", R"([["push",{"a":1}]])");
  const auto history = run_program({"--history", (folder / "steps.json").string()});
  EXPECT_EQ(history.code, 0);
  EXPECT_EQ(history.out,
            R"({"ok":true,"limit":100,"steps":[{"op":"push","moved":true,"index":0,"len":1,"doc":{"a":1}}]})"
            "\n");

  write_text(folder / "asks.json", R"([{"rule":"ease","t":1,"handles":[0,0,1,1]}])");
  write_text(folder / "nodes.json", "{}");
  write_text(folder / "props.json", "{}");
  const auto rules = run_program({"--rules", (folder / "asks.json").string(), (folder / "nodes.json").string(),
                                  (folder / "props.json").string()});
  EXPECT_EQ(rules.code, 0);
  EXPECT_EQ(rules.out,
            R"({"ok":true,"schema":0,"nodeTypes":0,"answers":[{"rule":"ease","answer":{"y":1.0,"bits":"3ff0000000000000"}}]})"
            "\n");

  const auto registry =
      run_program({"--registry", "text", std::string(LT_SOURCE_ROOT) + "/app/tests/modes/fixtures/registry_small.json"});
  EXPECT_EQ(registry.code, 0);
  EXPECT_TRUE(registry.out.starts_with("registry   : 4 param(s) total, 3 shown (object type \"text\")\n"));

  lt::platform::SpawnOptions options;
  options.environment = {{"LUMATROPE_RESOURCE_ROOT", LT_SOURCE_ROOT}};
  const auto schema = run_program({"--doc-schema"}, "", options);
  EXPECT_EQ(schema.code, 0) << schema.err;
  EXPECT_TRUE(lt::parse_json(schema.out));
}

TEST(HostProgram, ChannelMarkerRefusalEndsStartUp) {
  // A copy of the program beside a broken marker refuses to start.
  const ProgramCopy copy("program-marker");
  write_text(copy.folder() / "lumatrope-channel.txt", "stable");
  auto run = lt::platform::run_process_capturing({copy.program().string(), "--version-json"}, "");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->exit_code, 2);
  EXPECT_EQ(run->error, "Invalid installed channel marker; no state selected\n");
  EXPECT_EQ(run->output, "");
}

TEST(HostProgram, FatalErrorAtTheTopIsLoggedAndGives101) {
  const fs::path folder = scratch_folder("program-crash");
  {
    ScopedEnv env;
    env.set("LUMATROPE_PREFS_DIR", folder.string());
    lt::app::install_crash_log_hook();
    std::ostringstream err;
    int code = 0;
    try {
      lt::app::raise_fatal("disk \"D\" failed");
    } catch (...) {
      code = lt::app::report_fatal_error(err);
    }
    EXPECT_EQ(code, 101);
    EXPECT_NE(err.str().find("disk \"D\" failed"), std::string::npos);
  }
  lt::app::install_crash_log_hook();  // back to this process's own folders
  const std::string log = read_text(folder / "crash-log.txt");
  EXPECT_TRUE(log.starts_with("=== panic at unix time ")) << log;
  EXPECT_NE(log.find("\nmessage: disk  [rest withheld]\nlocation: tests/host/host_program_test.cpp:"),
            std::string::npos);
  EXPECT_NE(log.find("\nbuild: Lumatrope; Version: 0.2.1; Stage: Alpha; Revision: 1157; "), std::string::npos);
  EXPECT_TRUE(log.ends_with("\n\n"));
}
