#pragma once
// The crash log: one bounded entry per "panic" (a C++ exception that reaches the top of a thread, or a fatal
// signal) appended to crash-log.txt in the preferences folder, rotated to crash-log.old.txt past 256 KiB.
// At most eight entries per process; the message is cut before anything that may carry user data.
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iosfwd>
#include <mutex>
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
};

// Where a fatal error was raised. Compilers without std::source_location fill it from their builtins.
struct SourcePlace {
  const char* file = "";
  uint32_t line = 0;
  uint32_t column = 0;
};

// A fatal error raised by the program's own code; it carries where it was raised.
class FatalError : public std::runtime_error {
 public:
  FatalError(const std::string& message, SourcePlace where) : std::runtime_error(message), where_(where) {}
  [[nodiscard]] const SourcePlace& where() const { return where_; }

 private:
  SourcePlace where_;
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
class CrashLog {
 public:
  void settle(std::optional<std::filesystem::path> path, std::string build_line);
  // Writes the entry unless another is being written, eight were begun already, or there is no path.
  // Gives true when an entry was written.
  bool write_entry(const PanicReport& report);
  [[nodiscard]] std::optional<std::filesystem::path> path() const;

 private:
  mutable std::mutex settle_lock_;
  std::optional<std::filesystem::path> path_;
  std::string build_line_;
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
