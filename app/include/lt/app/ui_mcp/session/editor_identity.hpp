#pragma once
// How a bridge-side process proves that the editor named by the session file is the visible editor
// of the same installation, channel and build. A session file alone is never trusted.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::string_view kAgentProtocolVersion = "2024-11-05";

struct PidFile {
  std::uint32_t pid = 0;
  std::optional<std::uint16_t> port;
};

// First line a process id, second (optional) a port; each trimmed, "+" allowed.
[[nodiscard]] std::optional<PidFile> read_pid_file(const std::filesystem::path& path);
// The instance id on the session file's third line, only its line end removed; none when missing or empty.
[[nodiscard]] std::optional<std::string> session_instance_line(const std::filesystem::path& path);

// ready, protocol, channel, executable, build and a non-empty instance, tested in that order.
[[nodiscard]] bool identity_matches(const Json& identity, const std::optional<std::string>& executable,
                                    const std::optional<std::string>& channel, const Json& build);

}  // namespace lt::app
