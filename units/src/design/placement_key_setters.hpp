#pragma once
// The per-key rules behind placement_key_changes.
#include "lt/units/design/placement_setter.hpp"

namespace lt::units::placement_setters {

[[nodiscard]] DesignResult<StoredChanges> set_position(bool is_x, const Json& value, const ObjectDesignValues& values);
[[nodiscard]] DesignResult<StoredChanges> set_size(bool is_width, const Json& value, const ObjectDesignValues& values);
[[nodiscard]] DesignResult<StoredChanges> set_rotate(const Json& value);
[[nodiscard]] DesignResult<StoredChanges> set_scale(const Json& value, const ObjectDesignValues& values);
[[nodiscard]] DesignResult<StoredChanges> set_opacity(const Json& value);
[[nodiscard]] DesignResult<StoredChanges> set_transform_origin(const Json& value, const ObjectDesignValues& values);
[[nodiscard]] DesignResult<StoredChanges> set_colour(bool is_fill, const Json& value, const ObjectDesignValues& values);

}  // namespace lt::units::placement_setters
