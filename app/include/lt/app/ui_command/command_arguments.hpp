#pragma once
// The readers every command shares for its JSON arguments, with the sentences they refuse with.
//
// A member is looked up by exact name; when the arguments are not an object every member is missing.
// A member present with null is present (readers that take null for absent say so). A number is any JSON
// number read as a double; a whole number is the unsigned-integer form only, so -1, 3.0 and 1e2 are not
// whole. Sentences name the command first, as given, and the member in backticks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// The member's value, or nullptr when missing (or when the arguments are not an object).
[[nodiscard]] const Json* argument_member(const Json& args, std::string_view name);

[[nodiscard]] Result<std::string> required_text_arg(const Json& args, std::string_view id, std::string_view member);
[[nodiscard]] Result<double> required_number_arg(const Json& args, std::string_view id, std::string_view member);
[[nodiscard]] Result<std::uint64_t> required_whole_arg(const Json& args, std::string_view id, std::string_view member);
// Missing gives none; null and every other non-number refuse.
[[nodiscard]] Result<std::optional<double>> optional_number_arg(const Json& args, std::string_view id,
                                                                std::string_view member);
[[nodiscard]] Result<std::optional<std::uint64_t>> optional_whole_arg(const Json& args, std::string_view id,
                                                                      std::string_view member);
// Refuses 4294967296 and more as out of range instead of wrapping.
[[nodiscard]] Result<std::optional<std::uint32_t>> optional_whole32_arg(const Json& args, std::string_view id,
                                                                        std::string_view member);
// The first of two names that is present must hold a whole number (comp.switch, comp.delete, comp.rename).
[[nodiscard]] Result<std::uint64_t> whole_under_two_names(const Json& args, std::string_view id, std::string_view first,
                                                          std::string_view second);
// Booleans are JSON true or false only: "{} needs a true/false for `{}`".
[[nodiscard]] Result<bool> required_bool_arg(const Json& args, std::string_view id, std::string_view member);
// Missing gives `fallback`; any non-boolean refuses with the same sentence.
[[nodiscard]] Result<bool> bool_arg_or(const Json& args, std::string_view id, std::string_view member, bool fallback);

// Where a frame is counted from: the composition's clock, or the object's own start.
enum class FrameClock : std::uint8_t { comp, object };
struct ClockFrame {
  double frame = 0;
  FrameClock clock = FrameClock::comp;
};
// `frame` or `atComp` (comp clock) or `at` (object clock); exactly one clock must be given.
[[nodiscard]] Result<ClockFrame> read_clock_frame(const Json& args, std::string_view id);

// `panel` of workspace.stack: a text when given.
[[nodiscard]] Result<std::optional<std::string>> optional_panel_arg(const Json& args);
// [x, y] with exactly two numbers; none otherwise (the caller refuses with its own sentence).
[[nodiscard]] std::optional<std::pair<double, double>> exact_pair(const Json* value);
// Two or more elements whose first two are numbers; further elements are ignored.
[[nodiscard]] std::optional<std::pair<double, double>> leading_pair(const Json* value);
// `position` of the guide commands.
[[nodiscard]] Result<double> finite_position_arg(const Json& args);
// `paths` of media.import.
[[nodiscard]] Result<std::vector<std::string>> file_list_arg(const Json& args);
// `settings` of project.browser and library.view: "{} needs settings".
[[nodiscard]] Result<Json> settings_object_arg(const Json& args, std::string_view id);
// `action` of agent.activity; anything but a text gives "status".
[[nodiscard]] std::string action_word_or_status(const Json& args);
// True at the first named member that is present and not null.
[[nodiscard]] bool any_member_given(const Json& args, std::span<const std::string_view> names);
// True when an id equals an earlier one.
[[nodiscard]] bool has_duplicate_id(std::span<const std::string> ids);

// The first required argument of a list that the arguments lack (null counts as present); works on any
// descriptor record with `name` and `required`.
template <class Descriptor>
[[nodiscard]] const Descriptor* missing_required_argument(const Json& args, std::span<const Descriptor> descriptors) {
  for (const Descriptor& descriptor : descriptors) {
    if (descriptor.required && argument_member(args, descriptor.name) == nullptr) return &descriptor;
  }
  return nullptr;
}

}  // namespace lt::app
