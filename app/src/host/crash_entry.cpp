// Composing and storing crash entries. Everything a fatal-signal handler reaches here allocates nothing
// and calls only async-signal-safe system functions.
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "lt/app/host/crash_log.hpp"
#include "lt/app/host/text_rules.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr int kSignalFrames = 128;
// A character is at most four bytes; one more for the line feed after the cut.
constexpr size_t kEntryBytes = kCrashEntryCharacters * 4 + 1;
// backtrace_symbols_fd output kept: enough for the entry's whole allowance.
constexpr size_t kBacktraceBytes = kEntryBytes;

// Appends text into a fixed buffer, keeping at most kCrashEntryCharacters characters.
class EntryText {
 public:
  EntryText(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

  void append(std::string_view text) noexcept {
    size_t i = 0;
    while (i < text.size() && characters_ < kCrashEntryCharacters) {
      const size_t start = i;
      (void)next_code_point(text, i);
      if (size_ + (i - start) > capacity_ - 1) return;
      std::memcpy(buffer_ + size_, text.data() + start, i - start);
      size_ += i - start;
      ++characters_;
    }
  }

  void append_decimal(int64_t value) noexcept {
    std::array<char, 24> digits{};
    size_t at = digits.size();
    uint64_t rest = value < 0 ? 0 : static_cast<uint64_t>(value);
    do {
      digits[--at] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    append(std::string_view(digits.data() + at, digits.size() - at));
  }

  // One backtrace line: its own line ending dropped, source file lines ("at ...") left out.
  void append_backtrace_line(std::string_view line) noexcept {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (trim_unicode_space(line).starts_with("at ")) return;
    append(line);
    append("\n");
  }

  // The line feed that separates entries comes after the cut.
  std::string_view finish() noexcept {
    buffer_[size_++] = '\n';
    return {buffer_, size_};
  }

 private:
  char* buffer_;
  size_t capacity_;
  size_t size_ = 0;
  size_t characters_ = 0;
};

void append_header(EntryText& text, int64_t seconds, std::string_view build, std::string_view message,
                   std::string_view location) noexcept {
  text.append("=== panic at unix time ");
  text.append_decimal(seconds);
  text.append("\nbuild: ");
  text.append(build);
  text.append("\nmessage: ");
  text.append(message);
  text.append("\nlocation: ");
  text.append(location);
  text.append("\nbacktrace:\n");
}

int64_t unix_seconds_now() noexcept {
  timespec now{};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec < 0) return 0;
  return now.tv_sec;
}

// mkdir of every missing folder on the way to `folder`.
void make_folders(const std::string& folder) noexcept {
  std::array<char, PATH_MAX> path{};
  if (folder.empty() || folder.size() >= path.size()) return;
  std::memcpy(path.data(), folder.c_str(), folder.size() + 1);
  for (size_t k = 1; k <= folder.size(); ++k) {
    if (path[k] != '/' && path[k] != '\0') continue;
    const char kept = path[k];
    path[k] = '\0';
    (void)::mkdir(path.data(), 0777);
    path[k] = kept;
  }
}

bool write_all(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

// Rotates past the size limit, then appends. Every failure is ignored.
void store_entry(const std::string& path, const std::string& folder, const std::string& old_path,
                 std::string_view entry) noexcept {
  make_folders(folder);
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 &&
      static_cast<uintmax_t>(existing.st_size) + entry.size() > kCrashLogRotateBytes) {
    (void)::rename(path.c_str(), old_path.c_str());
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return;
  (void)write_all(fd, entry);
  (void)::close(fd);
}

const char* signal_name(int signal_number) noexcept {
  switch (signal_number) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal";
  }
}

}  // namespace

std::string format_crash_entry(const CrashEntryParts& parts) {
  std::string buffer(kEntryBytes, '\0');
  EntryText text(buffer.data(), buffer.size());
  append_header(text, parts.unix_seconds, parts.build, withhold_crash_message(parts.message), parts.location);
  for (const std::string& line : parts.backtrace) text.append_backtrace_line(line);
  return std::string(text.finish());
}

void append_crash_entry(const fs::path& log_path, std::string_view entry) {
  store_entry(log_path.string(), log_path.parent_path().string(),
              (log_path.parent_path() / "crash-log.old.txt").string(), entry);
}

CrashLog::CrashLog() : entry_(new char[kEntryBytes]), backtrace_text_(new char[kBacktraceBytes]) {
  // Loads the unwinder now: its first use would load a library, which a signal handler must not do.
  std::array<void*, 1> warm{};
  (void)::backtrace(warm.data(), 1);
  // A full pipe refuses further writes instead of blocking the failing thread.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
}

CrashLog::~CrashLog() {
  for (int fd : pipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void CrashLog::settle(std::optional<fs::path> path, std::string build_line) {
  path_ = path ? path->string() : std::string();
  folder_ = path ? path->parent_path().string() : std::string();
  old_path_ = path ? (path->parent_path() / "crash-log.old.txt").string() : std::string();
  build_line_ = std::move(build_line);
}

std::optional<fs::path> CrashLog::path() const {
  if (path_.empty()) return std::nullopt;
  return fs::path(path_);
}

size_t CrashLog::render_backtrace(void* const* frames, int depth) noexcept {
  if (pipe_[0] < 0 || depth <= 0) return 0;
  ::backtrace_symbols_fd(frames, depth, pipe_[1]);
  size_t size = 0;
  for (;;) {
    char* into = backtrace_text_.get() + size;
    const size_t room = kBacktraceBytes - size;
    std::array<char, 512> spill{};  // what does not fit is read and dropped, so the pipe ends empty
    const ssize_t got = room > 0 ? ::read(pipe_[0], into, room) : ::read(pipe_[0], spill.data(), spill.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (room > 0) size += static_cast<size_t>(got);
  }
  return size;
}

bool CrashLog::write_prepared(std::string_view message, std::string_view location, void* const* frames,
                              int depth) noexcept {
  if (writing_.exchange(true)) return false;
  bool wrote = false;
  if (begun_.fetch_add(1) < kCrashEntriesPerProcess && !path_.empty()) {
    EntryText text(entry_.get(), kEntryBytes);
    append_header(text, unix_seconds_now(), build_line_, message, location);
    std::string_view lines(backtrace_text_.get(), render_backtrace(frames, depth));
    while (!lines.empty()) {
      const size_t end = lines.find('\n');
      text.append_backtrace_line(lines.substr(0, end));
      lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
    store_entry(path_, folder_, old_path_, text.finish());
    wrote = true;
  }
  writing_.store(false);
  return wrote;
}

bool CrashLog::write_entry(const PanicReport& report) {
  std::vector<void*> frames = report.frames;
  if (frames.empty()) {
    frames.resize(kSignalFrames);
    frames.resize(static_cast<size_t>(::backtrace(frames.data(), kSignalFrames)));
  }
  const std::string message = withhold_crash_message(report.message.value_or("(no text)"));
  return write_prepared(message, report.location, frames.data(), static_cast<int>(frames.size()));
}

bool CrashLog::write_signal_entry(int signal_number) noexcept {
  std::array<void*, kSignalFrames> frames{};
  const int depth = ::backtrace(frames.data(), kSignalFrames);
  // "fatal signal N (NAME)": known text, nothing to withhold.
  std::array<char, 64> message{};
  EntryText text(message.data(), message.size());
  text.append("fatal signal ");
  text.append_decimal(signal_number);
  text.append(" (");
  text.append(signal_name(signal_number));
  text.append(")");
  std::string_view composed = text.finish();
  composed.remove_suffix(1);
  return write_prepared(composed, "<unknown>", frames.data(), depth);
}

}  // namespace lt::app
