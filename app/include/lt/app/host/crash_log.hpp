#pragma once
// The crash log: one bounded entry per "panic" (a C++ exception that reaches the top of a thread, or a fatal
// signal) appended to crash-log.txt in the preferences folder, rotated to crash-log.old.txt past 256 KiB.
// At most eight entries per process; the message is cut before anything that may carry user data.
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace lt::app {

inline constexpr size_t kCrashMessageCharacters = 240;
inline constexpr size_t kCrashEntryCharacters = 16384;
inline constexpr uintmax_t kCrashLogRotateBytes = 262144;
inline constexpr int kCrashEntriesPerProcess = 8;

// What one panic reports.
struct PanicReport {
  std::optional<std::string> message;  // none when the payload is not text
  std::string location;                // "file:line:column", or "<unknown>"
  std::vector<void*> frames{};         // the stack where the failure was raised; empty: taken when logged
};

// Where a fatal error was raised. Compilers without std::source_location fill it from their builtins.
struct SourcePlace {
  const char* file = "";
  uint32_t line = 0;
  uint32_t column = 0;
};

// A fatal error raised by the program's own code; it carries where it was raised and the stack there, since
// by the time it reaches the top the stack has been unwound.
class FatalError : public std::runtime_error {
 public:
  FatalError(const std::string& message, SourcePlace where);
  [[nodiscard]] const SourcePlace& where() const { return where_; }
  [[nodiscard]] std::vector<void*> frames() const { return {frames_.begin(), frames_.begin() + depth_}; }

 private:
  SourcePlace where_;
  std::array<void*, 64> frames_{};
  int depth_ = 0;
};

// The fatal-error path: raises a FatalError; at the top of the main thread it becomes exit code 101.
#if defined(__cpp_lib_source_location)
[[noreturn]] void raise_fatal(const std::string& message, std::source_location where = std::source_location::current());
#else
[[noreturn]] void raise_fatal(const std::string& message, const char* file = __builtin_FILE(),
                              uint32_t line = __builtin_LINE(), uint32_t column = __builtin_COLUMN());
#endif

// The message as logged: cut before "` value:", control characters as spaces, ended at the first quote,
// apostrophe, slash or backslash or after 240 characters; " [rest withheld]" when anything was cut.
[[nodiscard]] std::string withhold_crash_message(std::string_view message);
// The last three components of the source file (split at "/" and "\") joined by "/", then ":line:column".
[[nodiscard]] std::string crash_location_text(std::string_view file, uint32_t line, uint32_t column);

struct CrashEntryParts {
  int64_t unix_seconds = 0;
  std::string build;
  std::string message;  // as reported; withheld here
  std::string location;
  std::vector<std::string> backtrace;
};
// The entry text, cut to 16,384 characters, with the separating empty line.
[[nodiscard]] std::string format_crash_entry(const CrashEntryParts& parts);
// Appends an entry, moving a log that would grow past 256 KiB to crash-log.old.txt first. Errors ignored.
void append_crash_entry(const std::filesystem::path& log_path, std::string_view entry);

// The report of the exception being handled (call inside a catch block or a terminate handler).
[[nodiscard]] PanicReport report_of_current_exception();

// One crash log with its counters; the process has one (`process_crash_log`), tests make their own.
// A fatal signal may arrive anywhere, even inside malloc, so the writing itself never allocates: the
// paths and the build line are held ready by `settle`, the entry is composed in a buffer made up front
// and the backtrace is rendered by backtrace_symbols_fd through a pipe made up front.
class CrashLog {
 public:
  CrashLog();
  ~CrashLog();
  CrashLog(const CrashLog&) = delete;
  CrashLog& operator=(const CrashLog&) = delete;

  // Start-up only, before other threads run: the handlers read these without a lock.
  void settle(std::optional<std::filesystem::path> path, std::string build_line);
  // Writes the entry unless another is being written, eight were begun already, or there is no path.
  // Gives true when an entry was written.
  bool write_entry(const PanicReport& report);
  // The same for a fatal signal; safe inside a signal handler.
  bool write_signal_entry(int signal_number) noexcept;
  [[nodiscard]] std::optional<std::filesystem::path> path() const;

 private:
  // `message` is already withheld. Allocates nothing.
  bool write_prepared(std::string_view message, std::string_view location, void* const* frames, int depth) noexcept;
  size_t render_backtrace(void* const* frames, int depth) noexcept;

  std::string path_;  // empty: no crash log
  std::string folder_;
  std::string old_path_;
  std::string build_line_;
  std::unique_ptr<char[]> entry_;
  std::unique_ptr<char[]> backtrace_text_;
  int pipe_[2] = {-1, -1};
  std::atomic<bool> writing_{false};
  std::atomic<int> begun_{0};
};

CrashLog& process_crash_log();

// LUMATROPE_PREFS_DIR/crash-log.txt, else APPDATA (the XDG config home here)/lumatrope/crash-log.txt.
[[nodiscard]] std::optional<std::filesystem::path> crash_log_path_from_environment();

// Settles the process's crash log and installs the terminate handler and the fatal-signal handlers in front
// of the ones installed before, which still run after each entry. Safe to call more than once.
void install_crash_log_hook();
// Writes the process's crash entry for a panic.
void write_crash_entry(const PanicReport& report);
// The top-of-main-thread path: logs the exception being handled, prints the standard report on `err`
// and gives exit code 101.
[[nodiscard]] int report_fatal_error(std::ostream& err);

}  // namespace lt::app
