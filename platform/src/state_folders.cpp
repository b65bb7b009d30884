#include "lt/platform/state_folders.hpp"

#include "lt/platform/environment.hpp"

namespace lt::platform {
namespace {

std::optional<std::filesystem::path> xdg_folder(const char* variable, const char* under_home) {
  if (auto value = get_env(variable); value && !value->empty() && std::filesystem::path(*value).is_absolute()) {
    return std::filesystem::path(*value);
  }
  auto home = get_env("HOME");
  if (!home || home->empty()) return std::nullopt;
  return std::filesystem::path(*home) / under_home;
}

}  // namespace

std::optional<std::filesystem::path> xdg_config_home() { return xdg_folder("XDG_CONFIG_HOME", ".config"); }
std::optional<std::filesystem::path> xdg_data_home() { return xdg_folder("XDG_DATA_HOME", ".local/share"); }
std::optional<std::filesystem::path> xdg_cache_home() { return xdg_folder("XDG_CACHE_HOME", ".cache"); }

}  // namespace lt::platform
