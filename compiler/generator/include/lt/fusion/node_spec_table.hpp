#pragma once
// The node spec table: every effect node kind an object's node graph may hold, how Fusion realises
// it and where each param lands. The table is schema/nodes.json carried inside the program; it is
// parsed on first use (once, whichever thread comes first) and read-only afterwards.
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::fusion {

// The compiled-in text of schema/nodes.json.
[[nodiscard]] std::string_view node_spec_text();
// The document's "nodes" member (null when it has none). Throws std::logic_error when the
// compiled-in text is not JSON: a defect of the build, caught by the compile's failure guard.
[[nodiscard]] const Json& node_spec_table();

// The entry of that exact (case-sensitive) key, or null.
[[nodiscard]] const Json* find_node_spec_by_key(std::string_view key);
// The entry named by a graph node's string `type`, or null.
[[nodiscard]] const Json* find_node_spec(const Json& node);
// The first entry of the node kind's `params` whose `key` equals `key`, or null.
[[nodiscard]] const Json* find_param_spec(const Json& spec, std::string_view key);
// True for the tiers that have no Fusion expansion ("composed", "baked").
[[nodiscard]] bool tier_refuses_node(const Json& spec);

// A member's text when it is a JSON string, else empty.
[[nodiscard]] std::string_view string_member(const Json& object, std::string_view name);

}  // namespace lt::fusion
