#pragma once
// Small lookups the stored-form readers and writers share.
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::units {

using ::lt::find_member;
// The same through a pointer that may be null.
[[nodiscard]] inline const Json* find_member(const Json* object, std::string_view name) {
  return object ? find_member(*object, name) : nullptr;
}
// The member only when it is itself an object (an extension member of another type counts as absent).
[[nodiscard]] inline const Json* object_member(const Json* object, std::string_view name) {
  const Json* found = find_member(object, name);
  return (found && found->is_object()) ? found : nullptr;
}
[[nodiscard]] inline const Json* object_member(const Json& object, std::string_view name) {
  return object_member(&object, name);
}

// The read-back test of the stored form: equal compact texts, member order and number kind included.
[[nodiscard]] inline bool same_text(const Json& a, const Json& b) {
  return compact_json_text(a) == compact_json_text(b);
}

[[nodiscard]] inline bool is_number_pair(const Json& value) {
  return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

}  // namespace lt::units
