#pragma once
// Finding the run-time resources (schema/, assets/). When the running install names its resource root,
// only that root is searched; otherwise each candidate root and up to five of its parent folders.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt::app {

// Candidate roots in order: LUMATROPE_RESOURCE_ROOT, the executable's folder, the working folder.
[[nodiscard]] std::vector<std::filesystem::path> resource_roots();
// The full path of an existing file such as "schema/document.json", or none.
[[nodiscard]] std::optional<std::filesystem::path> find_resource_file(std::string_view relative);
// The path of an existing folder with that name, or none.
[[nodiscard]] std::optional<std::filesystem::path> find_resource_dir(std::string_view name);
// The bytes of a resource file, or none when no root holds it.
[[nodiscard]] std::optional<std::string> read_resource_file(std::string_view relative);

}  // namespace lt::app
