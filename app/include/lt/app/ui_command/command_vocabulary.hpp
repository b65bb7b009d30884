#pragma once
// What the vocabulary says about one command: its id, help text, needs, arguments and whether it
// can change the open scene. The parsed command hands over its CommandIdentity: its kind and the
// few members that change those answers.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_command/arg_descriptor.hpp"
#include "lt/app/ui_command/command_kind.hpp"

namespace lt::app {

struct CommandIdentity {
  CommandKind kind = CommandKind::helper;
  bool rebuild = false;      // proxy_build: true names proxy.rebuild
  std::string helper_name;   // helper: the dotted name it carries
  bool layer_given = false;  // layer_expand: a `layer` argument was given
  std::string action;        // project_recovery: its action; project_browser: its settings' `action` text
};

// The identity of a fixed id's command with default members (the helper kind for a helper name).
[[nodiscard]] CommandIdentity command_identity(FixedCommandId id);
[[nodiscard]] CommandIdentity helper_identity(std::string_view name);

// The dotted id: the table's, proxy.build or proxy.rebuild by the flag, or the helper's own name.
[[nodiscard]] std::string command_name(const CommandIdentity& command);
// The help text; a helper name without a catalogue entry has an empty one.
[[nodiscard]] std::string_view command_help(const CommandIdentity& command);
[[nodiscard]] std::vector<CommandNeed> command_needs(const CommandIdentity& command);
[[nodiscard]] bool command_edits_scene(const CommandIdentity& command);
// The command's arguments in the order the schema prints them; empty for a command without any.
[[nodiscard]] std::span<const ArgDescriptor> command_arg_descriptors(const CommandIdentity& command);

}  // namespace lt::app
