#pragma once
// The design key schema: the one document that tells a user, a command or an agent every design
// key the editor understands, with units, accepted forms, defaults, ranges, stored mappings and
// old names, the box and time rules, the refusal codes and the deprecated names.
#include <span>
#include <string_view>
#include <utility>

#include "lt/units/json.hpp"

namespace lt::units {

using NamePair = std::pair<std::string_view, std::string_view>;

// [{code, meaning}, ...] in the order given.
[[nodiscard]] Json refusal_code_records(std::span<const NamePair> rows);
// [{key, deprecated: true, use}, ...] in the order given.
[[nodiscard]] Json deprecated_key_records(std::span<const NamePair> rows);

// One placement row: name, unit, accepts, default, range, animatable (true), internal,
// deprecatedNames, status ("stable").
[[nodiscard]] Json placement_key_row(std::string_view name, std::string_view unit,
                                     std::span<const std::string_view> accepts, const Json& default_value,
                                     const Json& range, std::string_view internal,
                                     std::span<const std::string_view> old_names);

// {system, space, properties, boxes, time, refusals, deprecated}; the same document on every call.
[[nodiscard]] Json design_key_schema();

}  // namespace lt::units
