// Ids, help texts, needs, arguments and the scene-edit flag of one command.
#include "lt/app/ui_command/command_vocabulary.hpp"

#include <array>
#include <unordered_map>

#include "lt/app/ui_command/helper_catalogue.hpp"
#include "ui_command/vocabulary/arg_rows.hpp"

namespace lt::app {
namespace {

constexpr std::uint8_t kSelectionBit = 1U << static_cast<unsigned>(CommandNeed::selection);

// Helpers bound to the selection besides every key.* name.
constexpr std::array<std::string_view, 10> kSelectionHelpers{
    "anim.shift",   "anim.stretch", "anim.clear", "layout.align", "layout.distribute",
    "layout.stack", "layout.grid",  "layout.fit", "motion.apply", "text.fit"};

using FixedArgs = std::unordered_map<std::string_view, std::vector<ArgDescriptor>>;

const FixedArgs& fixed_args() {
  static const FixedArgs built = [] {
    FixedArgs args;
    for (const ArgRow& row : fixed_arg_rows()) args[row.command].push_back(descriptor_from_row(row));
    return args;
  }();
  return built;
}

std::uint8_t needs_bits(const CommandIdentity& command) {
  if (command.kind == CommandKind::helper) {
    const std::string_view name = command.helper_name;
    const bool bound = name.starts_with("key.") ||
                       std::find(kSelectionHelpers.begin(), kSelectionHelpers.end(), name) != kSelectionHelpers.end();
    return bound ? kSelectionBit : 0;
  }
  if (command.kind == CommandKind::layer_expand && command.layer_given) return 0;
  return command_kind_record(command.kind).needs;
}

}  // namespace

CommandIdentity command_identity(FixedCommandId id) {
  CommandIdentity identity;
  identity.kind = id.kind;
  identity.rebuild = id.rebuild;
  return identity;
}

CommandIdentity helper_identity(std::string_view name) {
  CommandIdentity identity;
  identity.kind = CommandKind::helper;
  identity.helper_name = std::string(name);
  return identity;
}

std::optional<CommandIdentity> command_identity_of(std::string_view id, const Json& args) {
  const auto fixed = find_command_kind(id);
  if (!fixed) {
    if (find_helper_command(id) == nullptr) return std::nullopt;
    return helper_identity(id);
  }
  CommandIdentity identity = command_identity(*fixed);
  const auto text_member = [](const Json* object, std::string_view name) {
    const Json* member = object != nullptr && object->is_object() ? find_member(*object, name) : nullptr;
    return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
  };
  switch (fixed->kind) {
    case CommandKind::layer_expand: {
      const Json* layer = args.is_object() ? find_member(args, "layer") : nullptr;
      identity.layer_given = layer != nullptr && !layer->is_null();
      break;
    }
    case CommandKind::project_recovery:
      identity.action = text_member(&args, "action");
      break;
    case CommandKind::project_browser:
      identity.action = text_member(args.is_object() ? find_member(args, "settings") : nullptr, "action");
      break;
    default:
      break;
  }
  return identity;
}

std::string command_name(const CommandIdentity& command) {
  if (command.kind == CommandKind::helper) return command.helper_name;
  if (command.kind == CommandKind::proxy_build && command.rebuild) return "proxy.rebuild";
  return std::string(command_kind_record(command.kind).id);
}

std::string_view command_help(const CommandIdentity& command) {
  if (command.kind == CommandKind::helper) {
    const HelperCommand* entry = find_helper_command(command.helper_name);
    return entry ? entry->help : std::string_view{};
  }
  if (command.kind == CommandKind::proxy_build && command.rebuild) return proxy_rebuild_help();
  return command_kind_record(command.kind).help;
}

std::vector<CommandNeed> command_needs(const CommandIdentity& command) {
  const std::uint8_t bits = needs_bits(command);
  std::vector<CommandNeed> needs;
  for (unsigned i = 0; i < kCommandNeedNames.size(); ++i) {
    if ((bits >> i) & 1U) needs.push_back(static_cast<CommandNeed>(i));
  }
  return needs;
}

bool command_edits_scene(const CommandIdentity& command) {
  switch (command.kind) {
    case CommandKind::project_recovery:
      return command.action == "recover";
    case CommandKind::project_browser:
      return command.action == "duplicate" || command.action == "paste" || command.action == "move";
    case CommandKind::helper: {
      const HelperCommand* entry = find_helper_command(command.helper_name);
      return entry != nullptr && entry->edits_scene;
    }
    default:
      return command_kind_record(command.kind).edits_scene;
  }
}

std::span<const ArgDescriptor> command_arg_descriptors(const CommandIdentity& command) {
  if (command.kind == CommandKind::helper) {
    const HelperCommand* entry = find_helper_command(command.helper_name);
    return entry ? entry->args : std::span<const ArgDescriptor>{};
  }
  const auto& args = fixed_args();
  const auto found = args.find(command_kind_record(command.kind).id);
  return found == args.end() ? std::span<const ArgDescriptor>{} : std::span<const ArgDescriptor>(found->second);
}

}  // namespace lt::app
