#pragma once
// How lumatrope-connect finds and starts the editor: the install record beside the bridge, the
// wait while an update runs, and the child process with piped standard streams.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lt/platform/process_spawn.hpp"
#include "lt/units/result.hpp"

namespace lt::update {

inline constexpr std::uintmax_t kInstallRecordMaxBytes = 65536;
inline constexpr std::chrono::milliseconds kDefaultConnectWait{90000};
inline constexpr std::chrono::milliseconds kConnectPollPeriod{25};
// A marker this old or older belongs to an update that is over or failed.
inline constexpr std::chrono::seconds kUpdateMarkerFreshFor{600};

inline constexpr std::string_view kBeingUpdated = "Lumatrope is being updated; retry in a moment";

// Where the bridge looks; the program fills these from its own location and the private temp folder.
struct BridgePlaces {
  std::filesystem::path bridge_folder;
  // The user's private temp folder: the editor's working folder and the home of the update marker.
  std::optional<std::filesystem::path> temp_folder;
};

// The folder of the running bridge, "." when it cannot be learnt.
[[nodiscard]] std::filesystem::path running_bridge_folder();
[[nodiscard]] BridgePlaces running_bridge_places();

// The editor's executable named by install.json in the bridge folder, or the sentence that says why not.
[[nodiscard]] Result<std::filesystem::path> read_install_record(const std::filesystem::path& bridge_folder);

// LUMATROPE_CONNECT_WAIT_MS read as plain unsigned decimal milliseconds (leading "+" allowed); the
// default for anything else.
[[nodiscard]] std::chrono::milliseconds connect_wait_budget(std::optional<std::string_view> text);

// True while the marker's modification time lies less than 600 s in the past.
[[nodiscard]] bool update_marker_fresh(const std::filesystem::path& marker);

// Polls every 25 ms until the install record names an existing file and no fresh update marker
// exists, up to the budget; a missing install.json fails at once.
[[nodiscard]] Result<std::filesystem::path> wait_until_startable(const BridgePlaces& places,
                                                                 std::chrono::milliseconds budget);

// Starts the editor with exactly "--mcp --connect", stdin and stdout piped, stderr inherited,
// in the temp folder, in a session of its own.
[[nodiscard]] Result<platform::ChildProcess> start_editor(const std::filesystem::path& executable,
                                                          const BridgePlaces& places);

// The --check mode: prints the executable or the record's failure; gives the exit code.
[[nodiscard]] int run_bridge_check(const std::filesystem::path& bridge_folder);

}  // namespace lt::update
