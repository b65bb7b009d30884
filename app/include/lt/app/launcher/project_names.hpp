#pragma once
// The name the start screen proposes for a new project in a folder.
#include <filesystem>
#include <string>

namespace lt::app {

// "Untitled", else "Untitled N" for the first N from 2 to 9999 whose project file is not in the
// folder, else "Untitled". A folder that cannot be read proposes "Untitled".
[[nodiscard]] std::string untitled_project_name(const std::filesystem::path& folder);

}  // namespace lt::app
