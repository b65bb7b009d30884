#include "lt/app/launcher/project_names.hpp"

#include <fmt/format.h>

#include <system_error>

namespace lt::app {
namespace {

bool project_exists(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(folder / (name + ".kelverproj"), error) && !error;
}

}  // namespace

std::string untitled_project_name(const std::filesystem::path& folder) {
  if (!project_exists(folder, "Untitled")) return "Untitled";
  for (int n = 2; n <= 9999; ++n) {
    std::string name = fmt::format("Untitled {}", n);
    if (!project_exists(folder, name)) return name;
  }
  return "Untitled";
}

}  // namespace lt::app
