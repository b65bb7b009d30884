#include "lt/platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "lt/platform/file_io.hpp"
#include "lt/platform/system_error.hpp"

namespace lt::platform {

Result<std::variant<FileLock, LockHeldElsewhere>> try_lock_file(const std::filesystem::path& path) {
  const int raw = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (raw < 0) return failure(system_error_text(errno));
  UniqueFd fd(raw);
  int locked = -1;
  do {
    locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    if (errno == EWOULDBLOCK) return LockHeldElsewhere{};
    return failure(system_error_text(errno));
  }
  return FileLock(std::move(fd));
}

Result<void> write_lock_owner(const FileLock& lock, std::string_view text) {
  if (::ftruncate(lock.fd(), 0) != 0 || ::lseek(lock.fd(), 0, SEEK_SET) < 0) {
    return failure(system_error_text(errno));
  }
  auto written = write_all(lock.fd(), text);
  if (!written) return written;
  if (::fsync(lock.fd()) != 0) return failure(system_error_text(errno));
  return {};
}

}  // namespace lt::platform
