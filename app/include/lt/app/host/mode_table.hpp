#pragma once
// The one list of lumatrope-host's modes, selected by the first argument. Each entry is data: how the
// first argument is matched and the handler that runs the mode. An entry without a handler names a mode
// whose subsystem is not built yet; it answers with the usage error like an unknown argument.
//
// To add a mode, give its entry a handler in mode_table.cpp.
#include <span>
#include <string_view>

#include "lt/app/host/mode_context.hpp"

namespace lt::app {

using ModeHandler = int (*)(const ModeContext&);

enum class ModeMatch {
  exact,          // the whole first argument, with case
  folded_suffix,  // the first argument ends in `text` with ASCII letters folded, and is at least `minimum_length`
};

struct ModeEntry {
  ModeMatch match;
  std::string_view text;
  size_t minimum_length;
  ModeHandler handler;  // null: not built yet
};

// In dispatch order: every exact name first, then the project and picture suffixes.
[[nodiscard]] std::span<const ModeEntry> mode_table();
// The entry that the first argument selects; none for an unknown argument.
[[nodiscard]] const ModeEntry* find_mode(std::string_view first_argument);

// The four arguments our update provider passes at install, after an update, when a version becomes
// obsolete and at uninstall. The editor registers no hook actions: each only ends with exit code 0.
inline constexpr std::string_view kUpdateHookArguments[] = {"--lumatrope-hook-install", "--lumatrope-hook-updated",
                                                            "--lumatrope-hook-obsolete",
                                                            "--lumatrope-hook-uninstall"};

// Runs the mode the first argument selects; the usage error (exit 2) for anything else.
[[nodiscard]] int dispatch_first_argument(const ModeContext& context);
// The three usage lines of an unknown argument on standard error; gives exit code 2.
[[nodiscard]] int print_usage_error(const ModeContext& context);

}  // namespace lt::app
