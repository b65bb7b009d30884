#include "lt/app/ui_command/time_members.hpp"

#include <string>

#include "lt/app/ui_command/command_list.hpp"
#include "lt/units/design/time_values.hpp"

namespace lt::app {

units::DesignResult<Json> convert_time_members(std::string_view id, const Json& args, double fps) {
  Json converted = args;
  if (!converted.is_object()) return converted;
  for (std::string_view member : time_arg_members(id)) {
    Json* value = find_member(converted, member);
    // A number is already frames and keeps its written form; other kinds are the command's own to refuse.
    if (value == nullptr || !value->is_string()) continue;
    auto time = units::parse_time_value(*value, member, fps);
    if (!time) return units::refused(std::move(time.error()));
    *value = time->frames;
  }
  return converted;
}

}  // namespace lt::app
