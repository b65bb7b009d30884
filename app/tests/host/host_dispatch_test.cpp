// lumatrope-host's start-up and first-argument dispatch, run in-process through run_host.
#include <gtest/gtest.h>

#include "lt/app/host/mode_table.hpp"
#include "lt/units/json.hpp"
#include "lt/app/host/window_launch.hpp"
#include "lt/app/host/window_lock.hpp"
#include "host/support/test_support.hpp"

using namespace lt::app;
using lt::app::testing::run_in_process;

namespace {

const std::string kUsageTail =
    "this mode renders the demo scene to a PNG; the argument must end in .png\n"
    "to open the app on a project:  lumatrope-host --ui <project.kelverproj>\n";

}  // namespace

TEST(HostDispatch, UnknownAndUnbuiltModesGiveTheUsageError) {
  for (const char* first : {"--MCP", "--bogus", "500", "x.kelverpro", "a.kelverproj2"}) {
    const auto run = run_in_process({first});
    EXPECT_EQ(run.code, 2) << first;
    EXPECT_EQ(run.err, std::string("unknown argument: ") + first + "\n" + kUsageTail);
    EXPECT_EQ(run.out, "");
  }
}

TEST(HostDispatch, TableMatchesNamesAndSuffixes) {
  EXPECT_EQ(find_mode("Scene.KELVERPROJ")->text, ".kelverproj");
  EXPECT_EQ(find_mode(".kelverproj")->text, ".kelverproj");  // 11 bytes is enough
  EXPECT_EQ(find_mode("x.kelverproj")->text, ".kelverproj");
  EXPECT_EQ(find_mode("x.PNG")->text, ".png");
  EXPECT_EQ(find_mode(".png")->text, ".png");
  EXPECT_EQ(find_mode("png"), nullptr);
  EXPECT_EQ(find_mode("--doc")->text, "--doc");
  EXPECT_EQ(find_mode("")->text, "");
  for (const auto& entry : mode_table()) {
    if (entry.match == ModeMatch::exact) {
      EXPECT_EQ(find_mode(entry.text), &entry) << entry.text;
    }
  }
}

TEST(HostDispatch, VersionJsonIsOneCompactLine) {
  const auto run = run_in_process({"--version-json", "ignored"});
  EXPECT_EQ(run.code, 0);
  ASSERT_TRUE(run.out.ends_with("}\n"));
  auto parsed = lt::parse_json(run.out);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(lt::compact_json_text(*parsed) + "\n", run.out);
  EXPECT_EQ((*parsed)["stage"], "Alpha");
}

TEST(HostDispatch, UpdateHooksEndQuietly) {
  for (std::string_view hook : kUpdateHookArguments) {
    const auto run = run_in_process({std::string(hook), "1.2.3"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out + run.err, "");
  }
}

TEST(HostDispatch, CompileArgumentsTreatCompAsAnOption) {
  const std::vector<std::string> a = {"host", "--compile", "in.json", "--comp", "2", "out.json"};
  const auto read = read_compile_arguments(a);
  EXPECT_EQ(read.input, "in.json");
  EXPECT_EQ(read.output, "out.json");
  EXPECT_EQ(read.comp, 2u);
  const std::vector<std::string> b = {"host", "--kelve", "in.json", "--comp", "x"};
  const auto loose = read_compile_arguments(b);
  EXPECT_EQ(loose.output, "--comp");
  EXPECT_EQ(loose.comp, std::nullopt);
  const std::vector<std::string> c = {"host", "--compile", "--comp", "+7", "in.json"};
  EXPECT_EQ(read_compile_arguments(c).input, "in.json");
  EXPECT_EQ(read_compile_arguments(c).comp, 7u);
}

TEST(HostDispatch, UnsignedArguments) {
  EXPECT_EQ(read_unsigned_argument("+500"), 500u);
  EXPECT_EQ(read_unsigned_argument("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(read_unsigned_argument("18446744073709551616"), std::nullopt);
  EXPECT_EQ(read_unsigned_argument("300", 255), std::nullopt);
  for (const char* bad : {"", "+", "-5", "++1", "1.0", " 1"}) EXPECT_EQ(read_unsigned_argument(bad), std::nullopt);
}

TEST(WindowLaunch, ProjectArgumentAndTarget) {
  using Args = std::vector<std::string>;
  EXPECT_EQ(window_project_argument(Args{"h", "--ui", "--dev", "/work/a.kelverproj"}), "/work/a.kelverproj");
  EXPECT_EQ(window_project_argument(Args{"h", "--ui", "a.kelverproj", "b.kelverproj"}), "a.kelverproj");
  EXPECT_EQ(window_project_argument(Args{"h", "Scene.KELVERPROJ", "other"}), "Scene.KELVERPROJ");
  EXPECT_EQ(window_project_argument(Args{"h", "--ui", "-"}), "-");
  EXPECT_EQ(window_project_argument(Args{"h", "--ui", "--dev"}), std::nullopt);

  auto target = window_target(Args{"h", "--ui", "+500"});
  ASSERT_TRUE(std::holds_alternative<SyntheticDocument>(target));
  EXPECT_EQ(std::get<SyntheticDocument>(target).clip_count, 500u);
  EXPECT_TRUE(std::holds_alternative<StartScreen>(window_target(Args{"h", "--ui", "0"})));
  EXPECT_TRUE(std::holds_alternative<StartScreen>(window_target(Args{"h"})));
  EXPECT_EQ(std::get<ProjectFile>(window_target(Args{"h", "--ui", "-5"})).path, "-5");
  EXPECT_EQ(std::get<ProjectFile>(window_target(Args{"h", "--ui", "99999999999999999999"})).path,
            "99999999999999999999");

  auto restore = window_target(Args{"h", "--lumatrope-update-restore", "tx1", "--lumatrope-update-recovered"});
  ASSERT_TRUE(std::holds_alternative<UpdateRestore>(restore));
  EXPECT_TRUE(std::get<UpdateRestore>(restore).recovered);
  for (const Args& bad : {Args{"h", "--lumatrope-update-restore"}, Args{"h", "--lumatrope-update-restore", "a", "b"},
                          Args{"h", "--lumatrope-update-restore", "a", "--lumatrope-update-recovered", "c"}}) {
    EXPECT_TRUE(std::holds_alternative<InvalidRestoreArguments>(window_target(bad)));
  }
}

TEST(WindowLaunch, VisibleLaunches) {
  using Args = std::vector<std::string>;
  EXPECT_TRUE(is_visible_editor_launch(Args{"h"}));
  EXPECT_TRUE(is_visible_editor_launch(Args{"h", "A.KelverProj"}));
  EXPECT_TRUE(is_visible_editor_launch(Args{"h", "--dev", "--ui"}));
  EXPECT_TRUE(is_visible_editor_launch(Args{"h", "--lumatrope-update-restore", "t"}));
  EXPECT_FALSE(is_visible_editor_launch(Args{"h", "--mcp", "--ui"}));
  EXPECT_FALSE(is_visible_editor_launch(Args{"h", "--ui-shot"}));
  EXPECT_FALSE(is_visible_editor_launch(Args{"h", "--doc", "x"}));
}

TEST(WindowLaunch, WindowLockFilesLiveInThePrivateFolder) {
  lt::app::testing::ScopedEnv env;
  env.set("LUMATROPE_MCP_SESSION", "Lock Test");
  const auto pid_path = agent_session_pid_path();
  ASSERT_TRUE(pid_path);
  EXPECT_TRUE(pid_path->filename().string().starts_with("lumatrope-mcp-session-"));
  EXPECT_EQ(window_lock_path()->extension(), ".window-lock");
  env.set("LUMATROPE_MCP_SESSION", "Plain_1");
  EXPECT_EQ(agent_session_pid_path()->filename(), "lumatrope-mcp-plain_1.pid");
}
