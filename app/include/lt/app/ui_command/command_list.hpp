#pragma once
// Every command id in listing order (fixed and helper), and the time table: the commands whose
// named members take time values ("36f", "1.5s", "500ms") and are converted to frames.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "lt/app/ui_command/command_vocabulary.hpp"

namespace lt::app {

inline constexpr std::size_t kCommandListSize = 342;

// The ids in listing order: the fixed ids (proxy.build before proxy.rebuild) with the 60 helper
// ids standing together after anim.get.
[[nodiscard]] std::span<const std::string_view, kCommandListSize> command_list_ids();
// The same list as identities with default members, freshly built.
[[nodiscard]] std::vector<CommandIdentity> command_list_identities();

struct TimeArgRow {
  std::string_view command;
  std::string_view members;  // space-separated, in the row's own order
};

[[nodiscard]] std::span<const TimeArgRow> time_arg_table();
// The time members of the command with exactly this id, in order; empty when it has no row.
[[nodiscard]] std::vector<std::string_view> time_arg_members(std::string_view id);

}  // namespace lt::app
