#include "lt/app/host/crash_log.hpp"

#include <execinfo.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include <fmt/format.h>

#include "lt/app/host/build_identity.hpp"
#include "lt/app/host/text_rules.hpp"
#include "lt/platform/environment.hpp"
#include "lt/platform/state_folders.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWithheld = " [rest withheld]";

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// At most `limit` characters of `text`.
std::string first_characters(std::string_view text, size_t limit) {
  size_t i = 0;
  size_t count = 0;
  while (i < text.size() && count < limit) {
    (void)next_code_point(text, i);
    ++count;
  }
  return std::string(text.substr(0, i));
}

std::vector<std::string> capture_backtrace() {
  std::array<void*, 128> frames{};
  const int depth = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  std::vector<std::string> lines;
  char** symbols = ::backtrace_symbols(frames.data(), depth);
  if (symbols == nullptr) return lines;
  for (int k = 0; k < depth; ++k) lines.emplace_back(symbols[k]);
  std::free(symbols);  // NOLINT: backtrace_symbols hands over one malloc block
  return lines;
}

int64_t unix_seconds_now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds < 0 ? 0 : static_cast<int64_t>(seconds);
}

std::string one_line(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "; ";
    } else {
      out += c;
    }
  }
  return out;
}

std::terminate_handler previous_terminate = nullptr;

void on_terminate() {
  write_crash_entry(report_of_current_exception());
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

constexpr std::array<int, 4> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
std::array<struct sigaction, kFatalSignals.size()> previous_signal_actions{};

const char* signal_name(int signal_number) {
  switch (signal_number) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "signal";
  }
}

void on_fatal_signal(int signal_number) {
  // Best effort: the process is going down anyway, and the writing flag stops any recursion.
  write_crash_entry(PanicReport{fmt::format("fatal signal {} ({})", signal_number, signal_name(signal_number)),
                                "<unknown>"});
  for (size_t k = 0; k < kFatalSignals.size(); ++k) {
    if (kFatalSignals[k] == signal_number) ::sigaction(signal_number, &previous_signal_actions[k], nullptr);
  }
  ::raise(signal_number);
}

}  // namespace

#if defined(__cpp_lib_source_location)
void raise_fatal(const std::string& message, std::source_location where) {
  throw FatalError(message, SourcePlace{where.file_name(), where.line(), where.column()});
}
#else
void raise_fatal(const std::string& message, const char* file, uint32_t line, uint32_t column) {
  throw FatalError(message, SourcePlace{file, line, column});
}
#endif

std::string withhold_crash_message(std::string_view message) {
  bool cut = false;
  if (const size_t marker = message.find("` value:"); marker != std::string_view::npos) {
    message = message.substr(0, marker);
    cut = true;
  }
  std::string kept;
  size_t i = 0;
  size_t count = 0;
  while (i < message.size()) {
    if (count == kCrashMessageCharacters) {
      cut = true;
      break;
    }
    const char32_t c = next_code_point(message, i);
    if (c == U'"' || c == U'\'' || c == U'/' || c == U'\\') {
      cut = true;
      break;
    }
    append_utf8(kept, is_control(c) ? U' ' : c);
    ++count;
  }
  if (cut) kept += kWithheld;
  return kept;
}

std::string crash_location_text(std::string_view file, uint32_t line, uint32_t column) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= file.size(); ++i) {
    if (i == file.size() || file[i] == '/' || file[i] == '\\') {
      parts.push_back(file.substr(start, i - start));
      start = i + 1;
    }
  }
  const size_t first = parts.size() > 3 ? parts.size() - 3 : 0;
  std::string joined;
  for (size_t k = first; k < parts.size(); ++k) {
    if (k > first) joined += '/';
    joined += parts[k];
  }
  return fmt::format("{}:{}:{}", joined, line, column);
}

std::string format_crash_entry(const CrashEntryParts& parts) {
  std::string text = fmt::format("=== panic at unix time {}\nbuild: {}\nmessage: {}\nlocation: {}\nbacktrace:\n",
                                 parts.unix_seconds, parts.build, withhold_crash_message(parts.message),
                                 parts.location);
  for (const std::string& line : parts.backtrace) {
    std::string_view bare = line;
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
    const std::string_view lead_trimmed = trim_unicode_space(bare);
    if (lead_trimmed.starts_with("at ")) continue;  // source file lines stay out of the log
    text += bare;
    text += '\n';
  }
  return first_characters(text, kCrashEntryCharacters) + "\n";
}

void append_crash_entry(const fs::path& log_path, std::string_view entry) {
  std::error_code error;
  fs::create_directories(log_path.parent_path(), error);
  const uintmax_t size = fs::file_size(log_path, error);
  if (!error && size + entry.size() > kCrashLogRotateBytes) {
    fs::rename(log_path, log_path.parent_path() / "crash-log.old.txt", error);
  }
  std::ofstream log(log_path, std::ios::binary | std::ios::app);
  log.write(entry.data(), static_cast<std::streamsize>(entry.size()));
}

PanicReport report_of_current_exception() {
  PanicReport report{std::nullopt, "<unknown>"};
  const std::exception_ptr current = std::current_exception();
  if (!current) return report;
  try {
    std::rethrow_exception(current);
  } catch (const FatalError& fatal) {
    report.message = fatal.what();
    report.location = crash_location_text(fatal.where().file, fatal.where().line, fatal.where().column);
  } catch (const std::exception& error) {
    report.message = error.what();
  } catch (...) {
  }
  return report;
}

void CrashLog::settle(std::optional<fs::path> path, std::string build_line) {
  std::lock_guard guard(settle_lock_);
  path_ = std::move(path);
  build_line_ = std::move(build_line);
}

std::optional<fs::path> CrashLog::path() const {
  std::lock_guard guard(settle_lock_);
  return path_;
}

bool CrashLog::write_entry(const PanicReport& report) {
  if (writing_.exchange(true)) return false;
  bool wrote = false;
  const auto path = this->path();
  if (begun_.fetch_add(1) < kCrashEntriesPerProcess && path) {
    CrashEntryParts parts{unix_seconds_now(), build_line_, report.message.value_or("(no text)"), report.location,
                          capture_backtrace()};
    append_crash_entry(*path, format_crash_entry(parts));
    wrote = true;
  }
  writing_.store(false);
  return wrote;
}

CrashLog& process_crash_log() {
  static CrashLog log;
  return log;
}

std::optional<fs::path> crash_log_path_from_environment() {
  if (auto prefs = platform::get_env("LUMATROPE_PREFS_DIR")) return fs::path(*prefs) / "crash-log.txt";
  if (auto config = platform::xdg_config_home()) return *config / "lumatrope" / "crash-log.txt";
  return std::nullopt;
}

void install_crash_log_hook() {
  process_crash_log().settle(crash_log_path_from_environment(), one_line(build_info_text()));
  static std::once_flag installed;
  std::call_once(installed, [] {
    previous_terminate = std::set_terminate(on_terminate);
    for (size_t k = 0; k < kFatalSignals.size(); ++k) {
      struct sigaction action {};
      action.sa_handler = on_fatal_signal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_NODEFER;
      ::sigaction(kFatalSignals[k], &action, &previous_signal_actions[k]);
    }
  });
}

void write_crash_entry(const PanicReport& report) { (void)process_crash_log().write_entry(report); }

int report_fatal_error(std::ostream& err) {
  const PanicReport report = report_of_current_exception();
  write_crash_entry(report);
  err << "lumatrope-host panicked at " << report.location << ":\n"
      << report.message.value_or("(no text)") << "\n";
  err.flush();
  return 101;
}

}  // namespace lt::app
