// A fatal signal writes its crash-log entry before the process goes down.
#include <signal.h>

#include <gtest/gtest.h>

#include "lt/app/host/crash_log.hpp"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app::testing;

TEST(CrashSignalDeathTest, FatalSignalIsLogged) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must write where this process looks
  const fs::path folder = scratch_folder("crash-signal");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", folder.string());
  EXPECT_DEATH(
      {
        lt::app::install_crash_log_hook();
        ::raise(SIGFPE);
      },
      "");
  const std::string log = read_text(folder / "crash-log.txt");
  EXPECT_TRUE(log.starts_with("=== panic at unix time ")) << log;
  EXPECT_NE(log.find("\nmessage: fatal signal 8 (SIGFPE)\nlocation: <unknown>\n"), std::string::npos) << log;
}
