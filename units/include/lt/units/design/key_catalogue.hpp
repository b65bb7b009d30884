#pragma once
// The catalogue of design key names: the 57 names in four families (placement, shape, effect,
// text), the test whether a name is a design key at all, the bad-key refusal with its hint, and
// the API information object with the deprecation policy.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

inline constexpr std::size_t kDesignKeyCount = 57;

// Placement, shape, effect, then text names, each family in its table order.
[[nodiscard]] std::span<const std::string_view, kDesignKeyCount> design_key_names();

// A current key name, or a reserved, unsupported or refused name the vocabulary knows (exact).
[[nodiscard]] bool is_design_key(std::string_view name);

// "<context>: <name> is not a design key" with the replacement of an old name or the closest key
// name as a hint; valid {keys: the 57 names}, example {"x": 80}.
[[nodiscard]] DesignRefusal bad_key_refusal(std::string_view name, std::string_view context);

// {apiVersion, units, scene, deprecation, removedIn}.
[[nodiscard]] Json deprecation_policy_json();

}  // namespace lt::units
