#pragma once
// The process-wide log of command runs: the last 500 (the oldest goes first), guarded by a lock, so the
// UI driver and agent reports can show what ran. Arguments are kept with their secret-bearing members
// (tokens, passwords, keys) replaced, so a log read back never holds a secret.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::size_t kCommandLogLimit = 500;

struct CommandLogEntry {
  std::string id;
  Json args;
  bool changed = false;
  std::string reply;
};

// No failure. Skipped while command recording is paused.
void log_command_run(std::string_view id, const Json& args, bool changed, std::string_view reply);
// Oldest first.
[[nodiscard]] std::vector<CommandLogEntry> command_log_entries();
void clear_command_log();

// A copy with every member whose name speaks of a secret replaced by "[redacted]", at any depth.
[[nodiscard]] Json redact_secret_members(const Json& args);

}  // namespace lt::app
