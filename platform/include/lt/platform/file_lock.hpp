#pragma once
// An exclusive advisory lock on a whole file, taken without waiting (flock LOCK_EX|LOCK_NB).
// The lock lasts while the FileLock lives; the file stays open for that time.
#include <filesystem>
#include <variant>

#include "lt/platform/unique_fd.hpp"
#include "lt/units/result.hpp"

namespace lt::platform {

class FileLock {
 public:
  explicit FileLock(UniqueFd fd) : fd_(std::move(fd)) {}
  // The locked file's descriptor, for writing an owner record into it.
  [[nodiscard]] int fd() const { return fd_.get(); }

 private:
  UniqueFd fd_;
};

struct LockHeldElsewhere {};

// Opens (creating with mode 0600, never through a link) and locks the file. Held by another process:
// LockHeldElsewhere. Other failures: the system's error text.
[[nodiscard]] Result<std::variant<FileLock, LockHeldElsewhere>> try_lock_file(const std::filesystem::path& path);

// Replaces the locked file's contents with `text` (truncate, write, fsync).
[[nodiscard]] Result<void> write_lock_owner(const FileLock& lock, std::string_view text);

}  // namespace lt::platform
