#include "lt/app/host/crash_log.hpp"

#include <execinfo.h>
#include <fmt/format.h>
#include <signal.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <ostream>

#include "lt/app/host/build_identity.hpp"
#include "lt/app/host/text_rules.hpp"
#include "lt/platform/environment.hpp"
#include "lt/platform/state_folders.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWithheld = " [rest withheld]";

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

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

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, kFatalSignals.size()> previous_signal_actions{};

void restore_previous_action(int signal_number) {
  for (size_t k = 0; k < kFatalSignals.size(); ++k) {
    if (kFatalSignals[k] == signal_number) ::sigaction(signal_number, &previous_signal_actions[k], nullptr);
  }
}

void on_fatal_signal(int signal_number) {
  (void)process_crash_log().write_signal_entry(signal_number);
  restore_previous_action(signal_number);
  ::raise(signal_number);
}

void on_terminate() {
  write_crash_entry(report_of_current_exception());
  // The abort that ends a terminate is this same failure, already logged.
  restore_previous_action(SIGABRT);
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

}  // namespace

FatalError::FatalError(const std::string& message, SourcePlace where) : std::runtime_error(message), where_(where) {
  depth_ = ::backtrace(frames_.data(), static_cast<int>(frames_.size()));
}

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

PanicReport report_of_current_exception() {
  PanicReport report{std::nullopt, "<unknown>", {}};
  const std::exception_ptr current = std::current_exception();
  if (!current) return report;
  try {
    std::rethrow_exception(current);
  } catch (const FatalError& fatal) {
    report.message = fatal.what();
    report.location = crash_location_text(fatal.where().file, fatal.where().line, fatal.where().column);
    report.frames = fatal.frames();
  } catch (const std::exception& error) {
    report.message = error.what();
  } catch (...) {
  }
  return report;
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
  err << "lumatrope-host panicked at " << report.location << ":\n" << report.message.value_or("(no text)") << "\n";
  err.flush();
  return 101;
}

}  // namespace lt::app
