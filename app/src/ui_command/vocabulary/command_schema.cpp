// The command schema and the command listing.
#include "lt/app/ui_command/command_schema.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "lt/app/ui_command/command_list.hpp"
#include "lt/app/ui_command/helper_catalogue.hpp"
#include "lt/units/design/key_catalogue.hpp"
#include "lt/units/design/placement_keys.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"

namespace lt::app {
namespace {

bool has_arg(std::span<const ArgDescriptor> args, std::string_view name) {
  return std::any_of(args.begin(), args.end(), [name](const ArgDescriptor& a) { return a.name == name; });
}

Json key_lists_into(Json arg) {
  Json design = Json::array();
  for (const std::string_view name : units::design_key_names()) design.push_back(name);
  Json reserved = Json::array();
  for (const auto& row : units::reserved_placement_keys()) reserved.push_back(row.name);
  Json deprecated = Json::array();
  for (const auto rows : {units::deprecated_placement_keys(), units::deprecated_text_keys()}) {
    for (const auto& row : rows) deprecated.push_back(Json{{"key", row.name}, {"deprecated", true}, {"use", row.use}});
  }
  arg["designKeys"] = std::move(design);
  arg["reservedKeys"] = std::move(reserved);
  arg["deprecated"] = std::move(deprecated);
  return arg;
}

Json arg_json(const ArgDescriptor& arg, std::string_view id, std::span<const std::string_view> time_members) {
  Json out = Json::object();
  out["name"] = arg.name;
  out["type"] = arg_type_name(arg.type);
  out["required"] = arg.required;
  if (!arg.about.empty()) out["about"] = arg.about;
  if (id == "tool.arm" && arg.name == "tool") {
    out["choices"] = Json(kToolbarToolNames);
  } else if (!arg.choices.empty()) {
    out["choices"] = Json(arg.choices);
  }
  if (arg.range) out["range"] = Json::array({arg.range->min, arg.range->max});
  if (std::find(time_members.begin(), time_members.end(), arg.name) != time_members.end()) {
    out["units"] = Json{{"unit", "frames"}, {"also", Json::array({"\"36f\"", "\"1.5s\"", "\"500ms\""})}};
  }
  if (arg.name == "key" && (id == "key.set" || id == "property.set" || id == "property.get")) {
    out = key_lists_into(std::move(out));
  }
  if (arg.default_text) out["default"] = *arg.default_text;
  return out;
}

Json entry_json(const CommandIdentity& command) {
  const std::string id = command_name(command);
  const auto needs = command_needs(command);
  Json entry = Json::object();
  entry["id"] = id;
  entry["summary"] = command_help(command);
  Json need_names = Json::array();
  for (const CommandNeed need : needs) need_names.push_back(kCommandNeedNames[static_cast<std::size_t>(need)]);
  entry["needs"] = std::move(need_names);
  entry["since"] = find_helper_command(id) ? Json("1.0") : Json(nullptr);

  const auto args = command_arg_descriptors(command);
  const auto time_members = time_arg_members(id);
  Json arg_list = Json::array();
  for (const ArgDescriptor& arg : args) arg_list.push_back(arg_json(arg, id, time_members));
  const bool targets =
      std::find(needs.begin(), needs.end(), CommandNeed::selection) != needs.end() || id == "property.get";
  if (targets && !has_arg(args, "id")) {
    arg_list.push_back(Json{{"name", "id"},
                            {"type", "text"},
                            {"required", false},
                            {"about", "object id, scene id or selector; default: the selection"}});
  }
  if (targets && !has_arg(args, "ids")) {
    arg_list.push_back(Json{{"name", "ids"},
                            {"type", "json"},
                            {"required", false},
                            {"about", "several objects: ids, scene ids or selectors; default: the selection"}});
  }
  entry["args"] = std::move(arg_list);
  return entry;
}

}  // namespace

Json command_schema_json() {
  Json schema = Json::array();
  for (const CommandIdentity& command : command_list_identities()) schema.push_back(entry_json(command));
  return schema;
}

std::string command_listing_text() {
  std::string text;
  for (const CommandIdentity& command : command_list_identities()) {
    std::string args;
    for (const ArgDescriptor& arg : command_arg_descriptors(command)) {
      if (!args.empty()) args += ' ';
      args += arg.required ? fmt::format("<{}:{}>", arg.name, arg_type_name(arg.type))
                           : fmt::format("[{}:{}]", arg.name, arg_type_name(arg.type));
    }
    text += fmt::format("{:<20} {:<26} {}\n", command_name(command), args, command_help(command));
  }
  return text;
}

}  // namespace lt::app
