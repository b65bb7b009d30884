#pragma once
// The stack writer of a stored object: containers and properties as stored entries with flat params.
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

struct StoredStack {
  Json stack = Json::object();       // container name -> stored entries
  Json promoted = Json::object();    // container name -> its "promoted"
  Json containers = Json::object();  // container name -> its other members ("lowered" ...)
  std::vector<std::string> caps;     // every entry's cap, in stack order
  EntryNameList entries;
  EntryKeyList keyed_entries;
  std::unordered_set<std::string> used_keys;  // property keys some entry took
};

// The entry list of containers (objects with an "entries" array), passing over malformed entries.
[[nodiscard]] EntryNameList entry_names_of(const Json& containers, bool stored_form);
[[nodiscard]] EntryKeyList entry_keys_of(const EntryNameList& entries);

// None when a container or entry cannot be written (see the stored-object rules).
[[nodiscard]] std::optional<StoredStack> write_stored_stack(const Json& containers, const Json* properties,
                                                            const StoredValueContext& context);

// The positions of the integer numbers of a property: "static" first, then each keyframe's "value".
[[nodiscard]] std::optional<Json> integer_positions(const Json& property);

}  // namespace lt::units
