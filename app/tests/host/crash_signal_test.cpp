// Fatal signals and terminations write their crash-log entry before the process goes down.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "host/support/test_support.hpp"
#include "lt/app/host/crash_log.hpp"

namespace fs = std::filesystem;
using namespace lt::app::testing;

namespace {

std::atomic<char*> churn_sink{nullptr};

// The signal goes to a thread that does nothing but allocate, so the handler often starts inside the
// allocator: a handler that allocates deadlocks or aborts there and leaves no entry.
[[noreturn]] void crash_while_allocating(int signal_number) {
  lt::app::install_crash_log_hook();
  std::atomic<bool> churning{false};
  std::thread churn([&] {
    for (size_t n = 1;; n = n % 4096 + 1) {
      delete[] churn_sink.exchange(new char[n]);
      churning.store(true);
    }
  });
  while (!churning.load()) std::this_thread::yield();
  ::pthread_kill(churn.native_handle(), signal_number);
  churn.join();
  std::abort();
}

std::vector<std::string> logged_messages(const std::string& log) {
  std::vector<std::string> messages;
  for (size_t at = log.find("\nmessage: "); at != std::string::npos; at = log.find("\nmessage: ", at + 1)) {
    const size_t start = at + 10;
    messages.push_back(log.substr(start, log.find('\n', start) - start));
  }
  return messages;
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(CrashSignalDeathTest, EveryCrashInARowLeavesOneEntry) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must write where this process looks
  const fs::path folder = scratch_folder("crash-signal");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", folder.string());

  const std::pair<int, const char*> signals[] = {{SIGSEGV, "fatal signal 11 (SIGSEGV)"},
                                                 {SIGBUS, "fatal signal 7 (SIGBUS)"},
                                                 {SIGFPE, "fatal signal 8 (SIGFPE)"},
                                                 {SIGILL, "fatal signal 4 (SIGILL)"},
                                                 {SIGABRT, "fatal signal 6 (SIGABRT)"}};
  std::vector<std::string> expected;
  for (int round = 0; round < 6; ++round) {
    for (const auto& [signal_number, message] : signals) {
      EXPECT_DEATH(crash_while_allocating(signal_number), "") << message;
      expected.emplace_back(message);
    }
  }
  EXPECT_DEATH(
      {
        lt::app::install_crash_log_hook();
        std::abort();
      },
      "");
  expected.emplace_back("fatal signal 6 (SIGABRT)");
  // An exception that ends a thread terminates through abort: one entry for it, not a second for the abort.
  EXPECT_DEATH(
      {
        lt::app::install_crash_log_hook();
        std::thread([] { throw std::runtime_error("worker gave up"); }).join();
      },
      "");
  expected.emplace_back("worker gave up");

  const std::string log = read_text(folder / "crash-log.txt");
  EXPECT_EQ(logged_messages(log), expected) << log;
  EXPECT_EQ(count_of(log, "=== panic at unix time "), expected.size());
  EXPECT_EQ(count_of(log, "\nlocation: <unknown>\nbacktrace:\n"), expected.size());
  EXPECT_TRUE(log.ends_with("]\n\n")) << log;  // the last backtrace line, then the separating empty line
}
