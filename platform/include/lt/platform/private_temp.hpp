#pragma once
// The per-user private folder for session, lock and log files (never fixed names in a shared /tmp):
// $XDG_RUNTIME_DIR/lumatrope, else /tmp/lumatrope-<uid>. Made with mode 0700; an existing folder must be
// a real folder (not a link) owned by this user with no access for others, else it is refused.
#include <filesystem>

#include "lt/platform/unique_fd.hpp"
#include "lt/units/result.hpp"

namespace lt::platform {

[[nodiscard]] Result<std::filesystem::path> private_temp_folder();

// Opens a file inside the private folder with mode 0600, never following a link at the last component.
// `flags` are open(2) access flags (O_RDWR, O_APPEND, O_CREAT ...); O_NOFOLLOW and O_CLOEXEC are added.
[[nodiscard]] Result<UniqueFd> open_private_file(const std::filesystem::path& path, int flags);

}  // namespace lt::platform
