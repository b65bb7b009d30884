#include "lt/platform/file_io.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>

#include "lt/platform/system_error.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::platform {
namespace {

Result<UniqueFd> open_fd(const std::filesystem::path& path, int flags, unsigned mode = 0644) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failure(system_error_text(errno));
  return UniqueFd(fd);
}

Result<void> sync_fd(int fd) {
  if (::fsync(fd) != 0) return failure(system_error_text(errno));
  return {};
}

}  // namespace

std::filesystem::path folder_of(const std::filesystem::path& file) {
  std::filesystem::path parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

Result<std::string> read_file_bytes(const std::filesystem::path& path) {
  // Not blocking on open: a named pipe with no writer would otherwise hold the reader forever.
  auto fd = open_fd(path, O_RDONLY | O_NONBLOCK);
  if (!fd) return failure(fd.error());
  struct stat info {};
  if (::fstat(fd->get(), &info) != 0) return failure(system_error_text(errno));
  if (S_ISDIR(info.st_mode)) return failure(system_error_text(EISDIR));
  if (!S_ISREG(info.st_mode)) return failure(fmt::format("{} is not a regular file", path.string()));
  const auto too_large = [&] {
    return failure(fmt::format("{} is larger than {} GiB", path.string(), kMaxReadFileBytes >> 30));
  };
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadFileBytes) return too_large();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd->get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failure(system_error_text(errno));
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() + static_cast<size_t>(got) > kMaxReadFileBytes) return too_large();
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

bool is_valid_utf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

Result<std::string> read_utf8_file(const std::filesystem::path& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return bytes;
  if (!is_valid_utf8(*bytes)) return failure("stream did not contain valid UTF-8");
  return bytes;
}

Result<void> write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return failure(system_error_text(errno));
    }
    done += static_cast<size_t>(wrote);
  }
  return {};
}

Result<void> sync_folder(const std::filesystem::path& folder) {
  auto fd = open_fd(folder, O_RDONLY | O_DIRECTORY);
  if (!fd) return failure(fd.error());
  return sync_fd(fd->get());
}

std::filesystem::path temp_path_beside(const std::filesystem::path& target, std::string_view tag) {
  const std::string name = target.filename().string();
  std::string shown = name;
  if (1 + name.size() + tag.size() > kMaxFileNameBytes) {
    // Too long with the tag: keep the start of the name, whole characters only, and tell names that
    // start alike apart by a hash of the whole name.
    const std::string mark = fmt::format("~{:016x}", std::hash<std::string>{}(name));
    const size_t room = kMaxFileNameBytes - std::min(kMaxFileNameBytes, 1 + tag.size() + mark.size());
    size_t keep = std::min(room, name.size());
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    shown = name.substr(0, keep) + mark;
  }
  return folder_of(target) / ("." + shown + std::string(tag));
}

std::optional<unsigned> permission_bits(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<unsigned>(info.st_mode & 0777);
}

Result<void> write_temp_file(const std::filesystem::path& temp, const std::filesystem::path& target,
                             std::string_view bytes, unsigned mode) {
  // An existing target keeps its permission bits; the temp starts private so that a private file's new
  // bytes are never readable by others, even for a moment.
  const std::optional<unsigned> existing = permission_bits(target);
  auto fd = open_fd(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, existing ? 0600 : mode);
  if (!fd) return failure(fd.error());
  const auto discard = [&](std::string why) {
    fd->reset();
    ::unlink(temp.c_str());
    return failure(std::move(why));
  };
  if (existing && ::fchmod(fd->get(), *existing) != 0) return discard(system_error_text(errno));
  if (auto written = write_all(fd->get(), bytes); !written) return discard(written.error());
  if (::fsync(fd->get()) != 0) return discard(system_error_text(errno));
  if (::close(fd->release()) != 0) return discard(system_error_text(errno));
  return {};
}

Result<void> replace_file_contents(const std::filesystem::path& target, std::string_view bytes, unsigned mode) {
  // A per-call counter keeps two writers of one process apart; the pid keeps processes apart.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temp =
      temp_path_beside(target, fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1)));
  if (auto written = write_temp_file(temp, target, bytes, mode); !written) return written;
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return failure(system_error_text(error));
  }
  (void)sync_folder(folder_of(target));
  return {};
}

Result<CreateNewOutcome> create_new_file(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == EEXIST) return CreateNewOutcome::already_exists;
    return failure(system_error_text(errno));
  }
  UniqueFd owner(fd);
  auto written = write_all(owner.get(), bytes);
  if (written) written = sync_fd(owner.get());
  if (!written) {
    // A half-written file of ours must not pass later for a complete one.
    owner.reset();
    ::unlink(path.c_str());
    return failure(written.error());
  }
  return CreateNewOutcome::created;
}

}  // namespace lt::platform
