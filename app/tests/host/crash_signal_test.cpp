// Fatal signals and terminations write their crash-log entry before the process goes down.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "host/support/test_support.hpp"
#include "lt/app/host/crash_log.hpp"

#include <sys/wait.h>
#include <unistd.h>

namespace {
std::atomic<bool> watching_allocations{false};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime calls this on every allocation. While a crash is being watched, one ends the
// process with exit code 3.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) {
  if (!watching_allocations.load()) return;
  constexpr std::string_view kSaid = "the crash handler allocated\n";
  (void)::write(2, kSaid.data(), kSaid.size());
  ::_exit(3);
}
#endif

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

// Raised with nothing else running: from the raise on, every allocation is the handler's.
[[noreturn]] void crash_watching_allocations(int signal_number) {
  lt::app::install_crash_log_hook();
  watching_allocations.store(true);
  ::raise(signal_number);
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

TEST(CrashSignalDeathTest, TheHandlerAllocatesNothing) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const fs::path folder = scratch_folder("crash-no-allocation");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", folder.string());
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    // The signal then goes on to the handler installed before (the sanitizer's report, or the default).
    EXPECT_EXIT(crash_watching_allocations(signal_number),
                [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 3); }, "")
        << signal_number;
  }
  EXPECT_EQ(logged_messages(read_text(folder / "crash-log.txt")).size(), 5u);
}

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
