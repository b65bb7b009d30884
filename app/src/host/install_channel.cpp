#include "lt/app/host/install_channel.hpp"

#include <sodium.h>

#include <array>

#include <fmt/format.h>

#include "lt/app/host/text_rules.hpp"
#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/state_folders.hpp"

namespace lt::app {
namespace fs = std::filesystem;
using platform::get_env;
using platform::set_env_if_unset;

namespace {

struct StateFolder {
  const char* variable;
  const char* name;
};
// Fixed order: preferences, data, cache.
constexpr std::array<StateFolder, 3> kStateFolders = {
    {{"LUMATROPE_PREFS_DIR", "preferences"}, {"LUMATROPE_DATA_DIR", "data"}, {"LUMATROPE_CACHE_DIR", "cache"}}};

fs::path folder_of_executable(const fs::path& executable) {
  fs::path parent = executable.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// A marker's trimmed text; none when missing, unreadable or not UTF-8.
std::optional<std::string> read_marker(const fs::path& folder, std::string_view name) {
  auto text = platform::read_utf8_file(folder / name);
  if (!text) return std::nullopt;
  return std::string(trim_unicode_space(*text));
}

const char* channel_text(InstallChannel channel) {
  switch (channel) {
    case InstallChannel::public_channel: return "public";
    case InstallChannel::work: return "work";
    case InstallChannel::dev: return "dev";
  }
  return "public";
}

void set_public_or_work_folders(InstallChannel channel, const fs::path& executable_folder) {
  // APPDATA and LOCALAPPDATA stand for the XDG config and data homes here.
  const auto base = channel == InstallChannel::public_channel ? platform::xdg_config_home() : platform::xdg_data_home();
  if (base) {
    const fs::path root =
        channel == InstallChannel::public_channel ? *base / "Lumatrope" : *base / "lumatrope-work" / "state";
    for (const auto& folder : kStateFolders) {
      if (get_env(folder.variable)) continue;
      const fs::path older = root / (std::string("lumatrope-") + folder.name);
      const fs::path newer = root / folder.name;
      std::error_code error;
      fs::path chosen = newer;
      if (fs::is_directory(older, error)) {
        chosen = older;
      } else {
        const auto standing = fs::symlink_status(newer, error);
        if (!error && fs::exists(standing) && !fs::is_directory(standing)) chosen = older;
      }
      set_env_if_unset(folder.variable, chosen.string());
    }
  }
  if (channel == InstallChannel::work) set_env_if_unset("LUMATROPE_RESOURCE_ROOT", executable_folder.string());
}

std::optional<std::string> dev_refusal(const std::string& reason) { return "Dev startup refused: " + reason; }

std::optional<std::string> apply_dev_steps(const fs::path& executable, std::span<const std::string> args) {
  if (args.size() > 1 && args[1] == "--version-json") return std::nullopt;
  bool all_set = true;
  for (const auto& folder : kStateFolders) all_set = all_set && get_env(folder.variable).has_value();

  std::error_code error;
  const fs::path resolved = fs::canonical(executable, error);
  if (error) return dev_refusal("Cannot resolve physical Dev executable: " + error.message());
  fs::path folder = resolved.parent_path();
  if (folder.empty()) return dev_refusal("Dev executable has no directory");

  auto channel = platform::read_utf8_file(folder / kChannelMarkerName);
  if (!channel) return dev_refusal("Cannot verify physical Dev channel: " + channel.error());
  if (trim_unicode_space(*channel) != "dev") return dev_refusal("Physical Dev channel marker differs");
  auto payload = platform::read_utf8_file(folder / kPayloadMarkerName);
  if (!payload) return dev_refusal("Cannot verify Dev payload marker: " + payload.error());
  const std::string_view payload_text = trim_unicode_space(*payload);
  if (payload_text != "resources" && payload_text != ".") {
    return dev_refusal("Ambiguous Dev payload marker; no state selected");
  }

  const bool current_form = file_name_is(folder, "current");
  if (current_form) folder = folder.parent_path();
  const fs::path development = folder.parent_path();
  const bool known = file_name_is(folder, "installed") && file_name_is(development, "lumatrope-development");
  if (known) {
    if (payload_text != (current_form ? "." : "resources")) {
      return dev_refusal("Dev payload marker/layout mismatch; no state selected");
    }
    const fs::path root = development / "state" / "development";
    for (const auto& state : kStateFolders) set_env_if_unset(state.variable, (root / state.name).string());
    return std::nullopt;
  }
  if (all_set) return std::nullopt;
  return dev_refusal("Unknown physical Dev installation; explicit isolated preferences/data/cache are required");
}

}  // namespace

std::optional<InstallChannel> channel_from_marker_text(std::string_view text) {
  const std::string_view trimmed = trim_unicode_space(text);
  if (trimmed == "public") return InstallChannel::public_channel;
  if (trimmed == "work") return InstallChannel::work;
  if (trimmed == "dev") return InstallChannel::dev;
  return std::nullopt;
}

std::optional<std::string> apply_install_channel_for(const fs::path& executable, std::span<const std::string> args) {
  if (executable.empty()) return std::nullopt;
  const fs::path folder = folder_of_executable(executable);
  auto marker = read_marker(folder, kChannelMarkerName);
  if (!marker) return std::nullopt;
  const auto channel = channel_from_marker_text(*marker);
  if (!channel) return "Invalid installed channel marker; no state selected";
  set_env_if_unset("LUMATROPE_CHANNEL", channel_text(*channel));
  if (*channel == InstallChannel::dev) return apply_dev_steps(executable, args);
  set_public_or_work_folders(*channel, folder);
  return std::nullopt;
}

std::optional<std::string> apply_install_channel(std::span<const std::string> args) {
  const auto executable = platform::current_executable_path();
  if (!executable) return std::nullopt;
  return apply_install_channel_for(*executable, args);
}

void pin_packaged_state_folders() {}

std::optional<std::string> installed_channel_name() {
  const auto executable = platform::current_executable_path();
  if (!executable) return std::nullopt;
  auto marker = read_marker(folder_of_executable(*executable), kChannelMarkerName);
  if (!marker || !channel_from_marker_text(*marker)) return std::nullopt;
  return marker;
}

std::optional<fs::path> install_resource_root(const fs::path& executable) {
  const fs::path folder = folder_of_executable(executable);
  auto marker = read_marker(folder, kChannelMarkerName);
  if (!marker || !channel_from_marker_text(*marker)) return std::nullopt;
  auto payload = read_marker(folder, kPayloadMarkerName);
  if (!payload) return std::nullopt;
  if (*payload == "resources") return folder / "resources";
  if (*payload == ".") return folder;
  return std::nullopt;
}

std::optional<fs::path> running_resource_root() {
  const auto executable = platform::current_executable_path();
  if (!executable) return std::nullopt;
  if (auto root = install_resource_root(*executable)) return root;
  const fs::path folder = folder_of_executable(*executable);
  auto marker = read_marker(folder, kChannelMarkerName);
  if (marker && *marker == "work") return folder;
  return std::nullopt;
}

std::string agent_session_name(std::string_view session) {
  const bool plain = !session.empty() && session.size() <= 64 && std::all_of(session.begin(), session.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
  if (plain) return ascii_lower(session);
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(session.data()), session.size());
  std::string name = "session-";
  for (unsigned char byte : digest) name += fmt::format("{:02x}", byte);
  return name;
}

bool file_name_is(const fs::path& path, std::string_view word) {
  const fs::path name = path.filename();
  if (name.empty()) return false;
  const std::string text = name.string();
  if (!platform::is_valid_utf8(text)) return false;
  return ascii_lower(text) == ascii_lower(word);
}

}  // namespace lt::app
