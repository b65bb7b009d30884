#pragma once
// What the vocabulary says about one command: its id, help text, needs, arguments and whether it
// can change the open scene. The parsed command hands over its CommandIdentity: its kind and the
// few members that change those answers.
#include <optional>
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

// The identity of a fixed id's command with default members, and of a helper name.
[[nodiscard]] CommandIdentity command_identity(FixedCommandId id);
[[nodiscard]] CommandIdentity helper_identity(std::string_view name);
// The identity of the command named `id` with its JSON arguments as given: a fixed id, else a
// helper name the catalogue holds; nothing for any other name. `layer` counts as given unless
// absent or null; the actions are read only when they are texts.
[[nodiscard]] std::optional<CommandIdentity> command_identity_of(std::string_view id, const Json& args);

// The dotted id: the table's, proxy.build or proxy.rebuild by the flag, or the helper's own name.
[[nodiscard]] std::string command_name(const CommandIdentity& command);
// The help text; a helper name without a catalogue entry has an empty one.
[[nodiscard]] std::string_view command_help(const CommandIdentity& command);
[[nodiscard]] std::vector<CommandNeed> command_needs(const CommandIdentity& command);
[[nodiscard]] bool command_edits_scene(const CommandIdentity& command);
// The command's arguments in the order the schema prints them; empty for a command without any.
[[nodiscard]] std::span<const ArgDescriptor> command_arg_descriptors(const CommandIdentity& command);

}  // namespace lt::app
