#pragma once
// Which install channel the running copy belongs to and where it keeps its state. The answer is published
// as environment variables at the very start of the process (each only when unset, so the user's value
// wins); everything later reads those variables. On this platform the Windows known folders map to XDG:
// APPDATA to $XDG_CONFIG_HOME, LOCALAPPDATA to $XDG_DATA_HOME.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lt::app {

enum class InstallChannel { public_channel, work, dev };

inline constexpr std::string_view kChannelMarkerName = "lumatrope-channel.txt";
inline constexpr std::string_view kPayloadMarkerName = "lumatrope-resource-root.txt";

// "public", "work" or "dev", compared exactly after trimming; anything else is none.
[[nodiscard]] std::optional<InstallChannel> channel_from_marker_text(std::string_view text);

// Settles the channel and state folders for the executable at `executable` (start-up step 1). `args` is
// the whole argument list, program first. Gives the refusal line to print on standard error (exit code 2)
// when the install is broken; none when start-up may go on.
[[nodiscard]] std::optional<std::string> apply_install_channel_for(const std::filesystem::path& executable,
                                                                   std::span<const std::string> args);
// The same for the running executable; nothing happens when its path cannot be found.
[[nodiscard]] std::optional<std::string> apply_install_channel(std::span<const std::string> args);

// Start-up step 2. A packaged app pins its folders under the package's own state; this platform has no
// packaged form, so nothing is pinned.
void pin_packaged_state_folders();

// The trimmed channel marker beside the running executable, when it names a channel.
[[nodiscard]] std::optional<std::string> installed_channel_name();
// The resource folder of the install holding `executable`, from its channel and payload markers.
[[nodiscard]] std::optional<std::filesystem::path> install_resource_root(const std::filesystem::path& executable);
// `install_resource_root` of the running executable; a work install without a payload marker keeps its
// resources beside the executable.
[[nodiscard]] std::optional<std::filesystem::path> running_resource_root();

// LUMATROPE_MCP_SESSION made safe for a file name: short plain names lower-cased, anything else hashed.
[[nodiscard]] std::string agent_session_name(std::string_view session);

// True when the path's last component equals `word` with ASCII letters folded.
[[nodiscard]] bool file_name_is(const std::filesystem::path& path, std::string_view word);

}  // namespace lt::app
