#pragma once
// One stored write of a shape or text design key setter: a design path ("shape.stroke.width",
// "textSize", "text.font.style") and the JSON value to store. The same record the placement
// setters return, so the commands apply every design key's writes one way.
#include <string_view>

#include "lt/units/design/placement_keys.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

using DesignWrite = StoredChange;

[[nodiscard]] inline DesignWrite design_write(std::string_view path, const Json& value) {
  return stored_change(path, value);
}

}  // namespace lt::units
