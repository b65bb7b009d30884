#pragma once
// What a client of the local URL may name and run: paths only inside the open project's folder
// and the libraries, commands only from a fixed list. The checks read the arguments, never change them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::app {

struct LocalUrlRoots {
  // Canonical folders, in order: project folder, user library, built-in library.
  std::vector<std::filesystem::path> roots;
  // The base of relative paths: the open project's folder, when there is one.
  std::optional<std::filesystem::path> project_folder;
};

// The roots of one request from the project file (when one is open), LUMATROPE_DATA_DIR's "library"
// and the built-in "library" resource folder (when found); each kept only when it can be made canonical.
[[nodiscard]] LocalUrlRoots local_url_roots(const std::optional<std::filesystem::path>& project_file,
                                            const std::optional<std::filesystem::path>& builtin_library);

// Absolute, without "..": the canonical form of the longest existing ancestor with the rest added back.
[[nodiscard]] std::optional<std::filesystem::path> canonical_for_check(const std::filesystem::path& path);
[[nodiscard]] bool path_is_allowed(const LocalUrlRoots& roots, std::string_view text);
[[nodiscard]] bool looks_like_path(std::string_view text);

// Refusal sentence, or none when every path passes.
[[nodiscard]] std::optional<std::string> check_local_url_paths(const LocalUrlRoots& roots, const Json& arguments,
                                                               const std::vector<std::string_view>& path_keys,
                                                               std::string_view name);
[[nodiscard]] std::optional<std::string> check_local_url_command(const LocalUrlRoots& roots,
                                                                 std::string_view command_id, const Json& arguments);

[[nodiscard]] bool local_url_allows_command(std::string_view command_id);
// Argument members that are always tested as paths for a command.
[[nodiscard]] std::vector<std::string_view> command_path_keys(std::string_view command_id);

// Control characters become spaces, surrounding white space goes, then the first `limit` characters.
[[nodiscard]] std::string clean_client_text(std::string_view text, size_t limit);

}  // namespace lt::app
