// The window launch checks of the real program: the one-visible-editor lock, the console greeting and
// the UI font.
#include <gtest/gtest.h>

#include "lt/app/host/install_channel.hpp"
#include "lt/platform/file_lock.hpp"
#include "lt/platform/private_temp.hpp"
#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app::testing;

namespace {

lt::platform::SpawnOptions session_options(const std::string& session, const fs::path& resources) {
  lt::platform::SpawnOptions options;
  options.environment = {{"LUMATROPE_MCP_SESSION", session}, {"LUMATROPE_RESOURCE_ROOT", resources.string()}};
  return options;
}

std::string session_name() { return "launch-test-" + std::to_string(::getpid()); }

}  // namespace

TEST(WindowLaunchProgram, FontAndProjectArgument) {
  const fs::path resources = scratch_folder("launch-font");
  write_text(resources / "assets" / "fonts" / "Inter-Regular.ttf", "font bytes");
  const auto run = run_program({"--ui", "--dev", "12"}, "", session_options(session_name(), resources));
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out,
            "dev channel open - try: commands \u00b7 state \u00b7 cmd view.path\n"
            "font       : assets/fonts/Inter-Regular.ttf\n");
  EXPECT_EQ(run.err, "could not open: the editor window is not part of this build\n");

  const auto restore = run_program({"--lumatrope-update-restore"}, "", session_options(session_name(), resources));
  EXPECT_EQ(restore.code, 2);
  EXPECT_EQ(restore.err, "Invalid update restore arguments\n");
}

TEST(WindowLaunchProgram, NoFontAtAll) {
  // A copy of the program far from any resource folder, started there, in a mount namespace of its own
  // where an empty folder hides the system fonts, so that no font is reachable at all.
  const ProgramCopy copy("launch-nofont");
  const fs::path& resources = copy.folder();
  const std::string hide_system_fonts =
      "if [ -d /usr/share/fonts ]; then mount -t tmpfs none /usr/share/fonts || exit 97; fi; exec \"$@\"";
  const std::vector<std::string> isolated = {"unshare", "--map-root-user", "--mount", "sh", "-c", hide_system_fonts,
                                             "sh"};
  auto probe = isolated;
  probe.emplace_back("true");
  const auto namespaces = lt::platform::run_process_capturing(probe, "");
  if (!namespaces || namespaces->exit_code != 0) GTEST_SKIP() << "no unprivileged mount namespaces here";

  auto command = isolated;
  command.push_back(copy.program().string());
  command.emplace_back("--ui");
  auto options = session_options(session_name(), resources);
  options.working_folder = resources;
  auto started = lt::platform::run_process_capturing(command, "", options);
  ASSERT_TRUE(started);
  const HostRun run{started->exit_code, started->output, started->error};
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_EQ(run.err,
            "no test font found. Tried:\n    C:\\Windows\\Fonts\\arial.ttf\n    /Library/Fonts/Arial.ttf\n"
            "    /System/Library/Fonts/Supplemental/Arial.ttf\n"
            "    /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf\nno font, cannot draw text\n");
  EXPECT_EQ(run.out, "");
}

TEST(WindowLaunchProgram, SecondVisibleEditorIsRefused) {
  const std::string session = session_name() + "-held";
  auto folder = lt::platform::private_temp_folder();
  ASSERT_TRUE(folder);
  const fs::path lock_path = *folder / ("lumatrope-mcp-" + lt::app::agent_session_name(session) + ".window-lock");
  auto held = lt::platform::try_lock_file(lock_path);
  ASSERT_TRUE(held && std::holds_alternative<lt::platform::FileLock>(*held));

  const auto run = run_program({"--ui", "--dev"}, "", session_options(session, scratch_folder("launch-held")));
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "lumatrope: an editor window is already open; refusing to create a second visible app.\n");
  EXPECT_EQ(run.out, "");
  held->emplace<lt::platform::LockHeldElsewhere>();
  fs::remove(lock_path);
}
