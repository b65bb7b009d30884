#pragma once
// The per-user base folders that stand in for the Windows known folders: XDG config (APPDATA),
// XDG data (LOCALAPPDATA) and XDG cache. Each follows the XDG rule: the variable when it holds an
// absolute path, else the usual folder under HOME, else none.
#include <filesystem>
#include <optional>

namespace lt::platform {

[[nodiscard]] std::optional<std::filesystem::path> xdg_config_home();
[[nodiscard]] std::optional<std::filesystem::path> xdg_data_home();
[[nodiscard]] std::optional<std::filesystem::path> xdg_cache_home();

}  // namespace lt::platform
