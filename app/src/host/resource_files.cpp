#include "lt/app/host/resource_files.hpp"

#include "lt/app/host/install_channel.hpp"
#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr int kParentsSearched = 5;

template <class Exists>
std::optional<fs::path> search(std::string_view relative, Exists exists) {
  std::error_code error;
  if (auto root = running_resource_root()) {
    const fs::path candidate = *root / relative;
    if (exists(candidate, error)) return candidate;
    return std::nullopt;
  }
  for (const fs::path& root : resource_roots()) {
    fs::path folder = root;
    for (int level = 0; level <= kParentsSearched; ++level) {
      const fs::path candidate = folder / relative;
      if (exists(candidate, error)) return candidate;
      if (!folder.has_parent_path() || folder.parent_path() == folder) break;
      folder = folder.parent_path();
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<fs::path> resource_roots() {
  std::vector<fs::path> roots;
  if (auto root = platform::get_env("LUMATROPE_RESOURCE_ROOT"); root && !root->empty()) roots.emplace_back(*root);
  if (auto executable = platform::current_executable_path()) roots.push_back(executable->parent_path());
  std::error_code error;
  if (fs::path working = fs::current_path(error); !error) roots.push_back(working);
  return roots;
}

std::optional<fs::path> find_resource_file(std::string_view relative) {
  return search(relative, [](const fs::path& p, std::error_code& e) { return fs::is_regular_file(p, e); });
}

std::optional<fs::path> find_resource_dir(std::string_view name) {
  return search(name, [](const fs::path& p, std::error_code& e) { return fs::is_directory(p, e); });
}

std::optional<std::string> read_resource_file(std::string_view relative) {
  auto path = find_resource_file(relative);
  if (!path) return std::nullopt;
  auto bytes = platform::read_file_bytes(*path);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

}  // namespace lt::app
