#pragma once
// Whole-file reads and writes. Every write that replaces a file goes through a temporary file in the
// same folder, is flushed, renamed over the target and the folder flushed, so a failure never leaves a
// half-written target behind. Failures are the system's own error text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/result.hpp"

namespace lt::platform {

// The most bytes a whole-file read takes in (1 GiB).
inline constexpr std::uintmax_t kMaxReadFileBytes = std::uintmax_t{1} << 30;
// The longest file name, in bytes, that the file systems we write to take.
inline constexpr size_t kMaxFileNameBytes = 255;

// The whole file as bytes. Refuses what is not a regular file (a device, a pipe: "{path} is not a
// regular file") and files above kMaxReadFileBytes ("{path} is larger than 1 GiB").
[[nodiscard]] Result<std::string> read_file_bytes(const std::filesystem::path& path);
// The whole file as UTF-8 text; bytes that are not UTF-8 are refused.
[[nodiscard]] Result<std::string> read_utf8_file(const std::filesystem::path& path);
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

// Writes `bytes` to a temporary file beside `target`, fsyncs it, renames it over `target` and fsyncs the
// folder. The target is untouched unless the rename succeeded. A replaced file keeps its permission
// bits; `mode` is used for a newly made file.
[[nodiscard]] Result<void> replace_file_contents(const std::filesystem::path& target, std::string_view bytes,
                                                 unsigned mode = 0644);

// The temporary name "." + file name + `tag` in the target's folder. Where that would pass
// kMaxFileNameBytes the file name is cut (at a character boundary) and marked with a hash of the whole.
[[nodiscard]] std::filesystem::path temp_path_beside(const std::filesystem::path& target, std::string_view tag);
// The permission bits (rwx for owner, group, others) of an existing file, following links.
[[nodiscard]] std::optional<unsigned> permission_bits(const std::filesystem::path& path);
// Creates `temp`, which must not exist yet, writes `bytes`, fsyncs and closes it. It takes the permission
// bits of `target` when that exists, else `mode`. A temp it could not fill is removed again.
[[nodiscard]] Result<void> write_temp_file(const std::filesystem::path& temp, const std::filesystem::path& target,
                                           std::string_view bytes, unsigned mode = 0644);

// The outcome of creating a file that must not exist yet.
enum class CreateNewOutcome { created, already_exists };
// Creates `path` exclusively with `mode`, writes `bytes` and fsyncs; refuses to touch an existing file. A
// file it made but could not fill is removed again.
[[nodiscard]] Result<CreateNewOutcome> create_new_file(const std::filesystem::path& path, std::string_view bytes,
                                                       unsigned mode = 0644);

// Writes all of `bytes` to an open descriptor, retrying short writes and interrupts.
[[nodiscard]] Result<void> write_all(int fd, std::string_view bytes);
// Flushes a folder's entries (after a rename inside it). Errors are ignored by callers that only hope.
[[nodiscard]] Result<void> sync_folder(const std::filesystem::path& folder);
// The folder a relative file name lives in: its parent, or "." when it has none.
[[nodiscard]] std::filesystem::path folder_of(const std::filesystem::path& file);

}  // namespace lt::platform
