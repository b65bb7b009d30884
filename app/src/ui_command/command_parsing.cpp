#include "lt/app/ui_command/command_parsing.hpp"

#include <fmt/format.h>

#include "lt/app/ui_command/command_arguments.hpp"
#include "lt/app/ui_command/command_arms.hpp"
#include "lt/app/ui_command/command_list.hpp"
#include "lt/app/ui_command/helper_catalogue.hpp"

namespace lt::app {

Result<Command> parse_command(std::string_view id, const Json& args) {
  if (auto fixed = find_command_kind(id)) {
    Command command;
    command.kind = fixed->kind;
    command.rebuild = fixed->rebuild;
    command.id = fixed->rebuild ? kProxyRebuildId : command_kind_record(fixed->kind).id;
    if (const CommandArm* arm = find_command_arm(fixed->kind); arm != nullptr && arm->check_members != nullptr) {
      if (auto refusal = arm->check_members(command.id, args)) return failure(std::move(*refusal));
    }
    command.args = args;
    return command;
  }
  if (const HelperCommand* helper = find_helper_command(id)) {
    if (const ArgDescriptor* missing = missing_required_argument(args, helper->args)) {
      return failure(fmt::format("{} needs `{}` ({})", id, missing->name, missing->about));
    }
    Command command;
    command.kind = CommandKind::helper;
    command.id = helper->id;
    command.args = args;
    return command;
  }
  return failure(fmt::format("no such command: {}", id));
}

std::vector<Command> all_commands() {
  std::vector<Command> commands;
  commands.reserve(kCommandListSize);
  for (std::string_view id : command_list_ids()) {
    Command command;
    if (auto fixed = find_command_kind(id)) {
      command.kind = fixed->kind;
      command.rebuild = fixed->rebuild;
      command.id = fixed->rebuild ? kProxyRebuildId : command_kind_record(fixed->kind).id;
    } else if (const HelperCommand* helper = find_helper_command(id)) {
      command.id = helper->id;
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

CommandIdentity command_identity(const Command& command) {
  if (auto identity = command_identity_of(command.id, command.args)) return std::move(*identity);
  return helper_identity(command.id);
}

}  // namespace lt::app
