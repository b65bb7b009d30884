#include "lt/platform/private_temp.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lt/platform/environment.hpp"
#include "lt/platform/system_error.hpp"

namespace lt::platform {
namespace {

Result<void> ensure_private_folder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failure(system_error_text(errno));
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return failure(system_error_text(errno));
  if (!S_ISDIR(info.st_mode)) return failure(folder.string() + " is not a private folder");
  if (info.st_uid != ::getuid()) return failure(folder.string() + " belongs to another user");
  if ((info.st_mode & 0077) != 0) return failure(folder.string() + " is open to other users");
  return {};
}

}  // namespace

Result<std::filesystem::path> private_temp_folder() {
  if (auto runtime = get_env("XDG_RUNTIME_DIR"); runtime && std::filesystem::path(*runtime).is_absolute()) {
    const std::filesystem::path folder = std::filesystem::path(*runtime) / "lumatrope";
    if (ensure_private_folder(folder)) return folder;
  }
  const std::filesystem::path folder = "/tmp/lumatrope-" + std::to_string(::getuid());
  auto made = ensure_private_folder(folder);
  if (!made) return failure(made.error());
  return folder;
}

Result<UniqueFd> open_private_file(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return failure(system_error_text(errno));
  return UniqueFd(fd);
}

}  // namespace lt::platform
