#pragma once
// The helper commands: named operations that have no kind of their own and travel as the helper
// kind carrying their name. The catalogue is constant and searched only by exact id.
#include <cstddef>
#include <span>
#include <string_view>

#include "lt/app/ui_command/arg_descriptor.hpp"

namespace lt::app {

inline constexpr std::size_t kHelperCommandCount = 60;

struct HelperCommand {
  std::string_view id;
  std::string_view help;
  std::span<const ArgDescriptor> args;
  bool edits_scene = false;
};

// The 60 entries in catalogue order.
[[nodiscard]] std::span<const HelperCommand, kHelperCommandCount> helper_catalogue();

// The entry whose id equals the name exactly (case counts, nothing trimmed); null when none.
[[nodiscard]] const HelperCommand* find_helper_command(std::string_view name);

}  // namespace lt::app
