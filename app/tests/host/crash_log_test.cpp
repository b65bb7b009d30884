#include "lt/app/host/crash_log.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app;
using lt::app::testing::read_text;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

TEST(CrashLog, MessagesAreWithheldBeforeUserData) {
  struct Case {
    std::string message;
    std::string logged;
  };
  const Case cases[] = {
      {"plain failure", "plain failure"},
      {"called unwrap on an `Err` value: Os { code: 5 }", "called unwrap on an `Err [rest withheld]"},
      {"cannot open C:\\Users\\me\\secret.txt", "cannot open C: [rest withheld]"},
      {"bad /home/me/file", "bad  [rest withheld]"},
      {"it's broken", "it [rest withheld]"},
      {"tab\there\x7f", "tab here "},
      {"c1 \xC2\x85 control", "c1   control"},
      {std::string(300, 'a'), std::string(240, 'a') + " [rest withheld]"},
      {std::string(240, 'b'), std::string(240, 'b')},
      {"\xC3\xA9" + std::string(240, 'c'), "\xC3\xA9" + std::string(239, 'c') + " [rest withheld]"},
  };
  for (const auto& c : cases) EXPECT_EQ(withhold_crash_message(c.message), c.logged) << c.message;
}

TEST(CrashLog, LocationKeepsLastThreeComponents) {
  EXPECT_EQ(crash_location_text("/home/dev/lumatrope/app/src/host/x.cpp", 12, 5), "src/host/x.cpp:12:5");
  EXPECT_EQ(crash_location_text("C:\\build\\app\\src\\main.cpp", 1, 2), "app/src/main.cpp:1:2");
  EXPECT_EQ(crash_location_text("x.cpp", 3, 4), "x.cpp:3:4");
}

TEST(CrashLog, EntryFormatDropsSourceLinesAndIsBounded) {
  CrashEntryParts parts{1700000000, "Lumatrope; Version: 0.2.1; ", "boom", "a/b.cpp:1:2",
                        {"  0: frame_one\n", "      at /src/file.rs:3", "1: frame_two"}};
  EXPECT_EQ(format_crash_entry(parts),
            "=== panic at unix time 1700000000\nbuild: Lumatrope; Version: 0.2.1; \nmessage: boom\n"
            "location: a/b.cpp:1:2\nbacktrace:\n  0: frame_one\n1: frame_two\n\n");
  parts.backtrace.assign(2000, std::string(20, 'f'));
  const std::string entry = format_crash_entry(parts);
  EXPECT_EQ(entry.size(), kCrashEntryCharacters + 1);
  EXPECT_EQ(entry.back(), '\n');
}

TEST(CrashLog, RotatesPastTheSizeLimit) {
  const fs::path folder = scratch_folder("crash-rotate");
  const fs::path log = folder / "nested" / "crash-log.txt";
  append_crash_entry(log, "first\n");
  EXPECT_EQ(read_text(log), "first\n");
  write_text(log, std::string(262100, 'x'));
  append_crash_entry(log, std::string(100, 'y'));
  EXPECT_EQ(read_text(log), std::string(100, 'y'));
  EXPECT_EQ(fs::file_size(folder / "nested" / "crash-log.old.txt"), 262100u);
  append_crash_entry(log, std::string(44, 'z'));
  EXPECT_EQ(fs::file_size(log), 144u);
}

TEST(CrashLog, WritesAtMostEightEntriesAndNothingWithoutPath) {
  const fs::path folder = scratch_folder("crash-count");
  CrashLog unsettled;
  EXPECT_FALSE(unsettled.write_entry(PanicReport{"x", "<unknown>"}));

  CrashLog log;
  log.settle(folder / "crash-log.txt", "build line; ");
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(log.write_entry(PanicReport{"failure " + std::to_string(k), "f.cpp:1:1"}), k < 8) << k;
  }
  const std::string text = read_text(folder / "crash-log.txt");
  EXPECT_NE(text.find("message: failure 7\n"), std::string::npos);
  EXPECT_EQ(text.find("failure 8"), std::string::npos);
  EXPECT_NE(text.find("build: build line; \n"), std::string::npos);

  CrashLog no_text;
  no_text.settle(folder / "other.txt", "b");
  EXPECT_TRUE(no_text.write_entry(PanicReport{std::nullopt, "<unknown>"}));
  EXPECT_NE(read_text(folder / "other.txt").find("message: (no text)\n"), std::string::npos);
}

TEST(CrashLog, FatalErrorCarriesItsLocation) {
  try {
    raise_fatal("disk gone");
  } catch (...) {
    const PanicReport report = report_of_current_exception();
    EXPECT_EQ(report.message, "disk gone");
    EXPECT_TRUE(report.location.starts_with("tests/host/crash_log_test.cpp:")) << report.location;
  }
  try {
    throw 42;
  } catch (...) {
    EXPECT_EQ(report_of_current_exception().message, std::nullopt);
  }
}

namespace {

// Each level is a frame of its own on the way to the raise.
template <int Levels>
[[gnu::noinline]] void raise_from_depth() {
  if constexpr (Levels == 0) {
    raise_fatal("deep failure");
  } else {
    raise_from_depth<Levels - 1>();
    asm volatile("");  // keeps the call from becoming a jump
  }
}

size_t backtrace_lines(const std::string& entry) {
  const std::string rest = entry.substr(entry.find("backtrace:\n") + 11);
  return static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n')) - 1;  // less the separating line
}

}  // namespace

TEST(CrashLog, FatalErrorLogsTheStackWhereItWasRaised) {
  // Caught after unwinding, the entry still shows the 20 frames between the catch and the raise.
  const fs::path folder = scratch_folder("crash-stack");
  CrashLog raised;
  raised.settle(folder / "raised.txt", "b");
  CrashLog caught;
  caught.settle(folder / "caught.txt", "b");
  try {
    raise_from_depth<20>();
  } catch (...) {
    const PanicReport report = report_of_current_exception();
    EXPECT_TRUE(raised.write_entry(report));
    EXPECT_TRUE(caught.write_entry(PanicReport{report.message, report.location, {}}));
  }
  const size_t at_raise = backtrace_lines(read_text(folder / "raised.txt"));
  const size_t at_catch = backtrace_lines(read_text(folder / "caught.txt"));
  EXPECT_GE(at_raise, at_catch + 20) << read_text(folder / "raised.txt");
}

TEST(CrashLog, PathFollowsPreferencesThenConfigFolder) {
  lt::app::testing::ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", "/prefs");
  EXPECT_EQ(crash_log_path_from_environment(), fs::path("/prefs/crash-log.txt"));
  env.unset("LUMATROPE_PREFS_DIR");
  env.set("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(crash_log_path_from_environment(), fs::path("/cfg/lumatrope/crash-log.txt"));
  env.unset("XDG_CONFIG_HOME");
  env.unset("HOME");
  EXPECT_EQ(crash_log_path_from_environment(), std::nullopt);
}
