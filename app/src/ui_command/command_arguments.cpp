#include "lt/app/ui_command/command_arguments.hpp"

#include <fmt/format.h>

#include <cmath>
#include <unordered_set>

namespace lt::app {
namespace {

std::string needs_number(std::string_view id, std::string_view member) {
  return fmt::format("{} needs a number for `{}`", id, member);
}
std::string needs_whole(std::string_view id, std::string_view member) {
  return fmt::format("{} needs a whole number for `{}`", id, member);
}
std::string out_of_range(std::string_view id, std::string_view member) {
  return fmt::format("{} `{}` is out of range", id, member);
}

// A JSON number as a double; a number too large for a double is refused rather than carried on as infinity.
Result<double> number_value(const Json& value, std::string_view id, std::string_view member) {
  if (!value.is_number()) return failure(needs_number(id, member));
  const double number = value.get<double>();
  if (!std::isfinite(number)) return failure(out_of_range(id, member));
  return number;
}

bool is_whole(const Json& value) { return value.is_number_unsigned(); }

}  // namespace

const Json* argument_member(const Json& args, std::string_view name) { return find_member(args, name); }

Result<std::string> required_text_arg(const Json& args, std::string_view id, std::string_view member) {
  const Json* value = argument_member(args, member);
  if (value == nullptr || !value->is_string()) return failure(fmt::format("{} needs text for `{}`", id, member));
  return value->get<std::string>();
}

Result<double> required_number_arg(const Json& args, std::string_view id, std::string_view member) {
  const Json* value = argument_member(args, member);
  if (value == nullptr) return failure(needs_number(id, member));
  return number_value(*value, id, member);
}

Result<std::uint64_t> required_whole_arg(const Json& args, std::string_view id, std::string_view member) {
  const Json* value = argument_member(args, member);
  if (value == nullptr || !is_whole(*value)) return failure(needs_whole(id, member));
  return value->get<std::uint64_t>();
}

Result<std::optional<double>> optional_number_arg(const Json& args, std::string_view id, std::string_view member) {
  const Json* value = argument_member(args, member);
  if (value == nullptr) return std::optional<double>();
  auto number = number_value(*value, id, member);
  if (!number) return failure(number.error());
  return std::optional<double>(*number);
}

Result<std::optional<std::uint64_t>> optional_whole_arg(const Json& args, std::string_view id,
                                                        std::string_view member) {
  const Json* value = argument_member(args, member);
  if (value == nullptr) return std::optional<std::uint64_t>();
  if (!is_whole(*value)) return failure(needs_whole(id, member));
  return std::optional<std::uint64_t>(value->get<std::uint64_t>());
}

Result<std::optional<std::uint32_t>> optional_whole32_arg(const Json& args, std::string_view id,
                                                          std::string_view member) {
  auto whole = optional_whole_arg(args, id, member);
  if (!whole) return failure(whole.error());
  if (!*whole) return std::optional<std::uint32_t>();
  if (**whole > 0xFFFFFFFFULL) return failure(out_of_range(id, member));
  return std::optional<std::uint32_t>(static_cast<std::uint32_t>(**whole));
}

Result<std::uint64_t> whole_under_two_names(const Json& args, std::string_view id, std::string_view first,
                                            std::string_view second) {
  const Json* value = argument_member(args, first);
  if (value == nullptr) value = argument_member(args, second);
  if (value == nullptr || !is_whole(*value)) {
    return failure(fmt::format("{} needs a whole number for `{}` (`{}` is taken too)", id, first, second));
  }
  return value->get<std::uint64_t>();
}

Result<bool> required_bool_arg(const Json& args, std::string_view id, std::string_view member) {
  const Json* value = argument_member(args, member);
  if (value == nullptr || !value->is_boolean())
    return failure(fmt::format("{} needs a true/false for `{}`", id, member));
  return value->get<bool>();
}

Result<bool> bool_arg_or(const Json& args, std::string_view id, std::string_view member, bool fallback) {
  if (argument_member(args, member) == nullptr) return fallback;
  return required_bool_arg(args, id, member);
}

Result<ClockFrame> read_clock_frame(const Json& args, std::string_view id) {
  // Missing and null are "not given"; any other value must be a number.
  auto given = [&](std::string_view member) -> Result<std::optional<double>> {
    const Json* value = argument_member(args, member);
    if (value == nullptr || value->is_null()) return std::optional<double>();
    auto number = number_value(*value, id, member);
    if (!number) return failure(number.error());
    return std::optional<double>(*number);
  };
  auto frame = given("frame");
  if (!frame) return failure(frame.error());
  auto at_comp = given("atComp");
  if (!at_comp) return failure(at_comp.error());
  auto at = given("at");
  if (!at) return failure(at.error());

  if (*frame && *at_comp) return failure(fmt::format("{}: frame and atComp are the same clock; send one of them", id));
  if (!*frame && !*at_comp) {
    if (*at) return ClockFrame{**at, FrameClock::object};
    return failure(fmt::format("{} needs a frame: at (from the object's start) or atComp (the comp's clock)", id));
  }
  if (*at) {
    return failure(fmt::format("{}: send at (from the object's start) or atComp (the comp's clock), not both", id));
  }
  return ClockFrame{*frame ? **frame : **at_comp, FrameClock::comp};
}

Result<std::optional<std::string>> optional_panel_arg(const Json& args) {
  const Json* value = argument_member(args, "panel");
  if (value == nullptr) return std::optional<std::string>();
  if (!value->is_string()) return failure(std::string("panel: a panel identity"));
  return std::optional<std::string>(value->get<std::string>());
}

std::optional<std::pair<double, double>> exact_pair(const Json* value) {
  if (value == nullptr || !value->is_array() || value->size() != 2) return std::nullopt;
  return leading_pair(value);
}

std::optional<std::pair<double, double>> leading_pair(const Json* value) {
  if (value == nullptr || !value->is_array() || value->size() < 2) return std::nullopt;
  const Json& x = (*value)[0];
  const Json& y = (*value)[1];
  if (!x.is_number() || !y.is_number()) return std::nullopt;
  return std::pair{x.get<double>(), y.get<double>()};
}

Result<double> finite_position_arg(const Json& args) {
  const Json* value = argument_member(args, "position");
  if (value == nullptr || !value->is_number() || !std::isfinite(value->get<double>())) {
    return failure(std::string("`position` must be a finite number"));
  }
  return value->get<double>();
}

Result<std::vector<std::string>> file_list_arg(const Json& args) {
  const Json* value = argument_member(args, "paths");
  const std::string refusal = "`paths` must be an array of file paths";
  if (value == nullptr || !value->is_array()) return failure(refusal);
  std::vector<std::string> paths;
  paths.reserve(value->size());
  for (const Json& path : *value) {
    // An empty text names no file.
    if (!path.is_string() || path.get_ref<const std::string&>().empty()) return failure(refusal);
    paths.push_back(path.get<std::string>());
  }
  return paths;
}

Result<Json> settings_object_arg(const Json& args, std::string_view id) {
  const Json* value = argument_member(args, "settings");
  if (value == nullptr || !value->is_object()) return failure(fmt::format("{} needs settings", id));
  return *value;
}

std::string action_word_or_status(const Json& args) {
  const Json* value = argument_member(args, "action");
  if (value == nullptr || !value->is_string()) return "status";
  return value->get<std::string>();
}

bool any_member_given(const Json& args, std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    const Json* value = argument_member(args, name);
    if (value != nullptr && !value->is_null()) return true;
  }
  return false;
}

bool has_duplicate_id(std::span<const std::string> ids) {
  // Lists come from outside, so no pairwise walk.
  std::unordered_set<std::string_view> seen;
  for (const std::string& id : ids) {
    if (!seen.insert(id).second) return true;
  }
  return false;
}

}  // namespace lt::app
