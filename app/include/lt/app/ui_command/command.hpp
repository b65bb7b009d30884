#pragma once
// One parsed command and what running it gives back.
//
// A Command names its kind and carries its JSON arguments as given; each arm reads the members it knows
// through the shared argument readers. The parser has already checked the members an arm declares, so
// the arm's own reading cannot refuse for a reason the parser would have caught.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_command/command_kind.hpp"
#include "lt/app/ui_command/command_vocabulary.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::string_view kProxyRebuildId = "proxy.rebuild";

// Who asked: the person at the editor (UI, keys, console) or an agent. A few arguments (`force` on the
// commands that discard unsaved work) are honoured only from the person.
enum class CommandOrigin : std::uint8_t { person, agent };

struct Command {
  CommandKind kind = CommandKind::helper;
  std::string_view id;  // the canonical id, in static storage (the kind table's or the helper catalogue's)
  Json args = Json::object();
  CommandOrigin origin = CommandOrigin::person;
  bool rebuild = false;  // proxy.rebuild

  [[nodiscard]] bool is_helper() const { return kind == CommandKind::helper; }
};

// What the vocabulary reads of a command (help, arguments, whether it edits the scene).
[[nodiscard]] CommandIdentity command_identity(const Command& command);

struct CommandResult {
  std::string name;  // the command's id
  std::string reply;
  std::vector<std::string> touched;  // objects made or acted on, filled by named runs
  bool changed = false;
};

}  // namespace lt::app
