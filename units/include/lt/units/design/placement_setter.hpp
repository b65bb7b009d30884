#pragma once
// Setting one placement design key: the value and the object's design values at a frame go in,
// the ordered list of stored changes that gives the object that value comes out (or a refusal).
// Nothing is written here; the calling command writes the changes in list order, as static
// values or keyframes, and records the undo step.
//
// Design x and y are the box's top-left while the document stores its centre, so setting x or y
// writes the stored centre along that axis, and setting width or height also moves the centre by
// half the change so that the top-left stays put:
//
//   before  [860 ........ 1060]        width 400  ->  [860 .................... 1260]
//           centre 960                                centre 1060
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/design/object_design_values.hpp"
#include "lt/units/design/placement_keys.hpp"

namespace lt::units {

using StoredChanges = std::vector<StoredChange>;

// Slot 0..9 as design_key_slot gives it; a slot above 8 is stroke. A successful list is never empty.
[[nodiscard]] DesignResult<StoredChanges> placement_key_changes(std::uint8_t slot, const Json& value,
                                                                const ObjectDesignValues& values);

// The entry points of the property, animation and paint commands. The pruned form drops every
// change that would write what the object already holds, so its list may be empty.
[[nodiscard]] DesignResult<StoredChanges> set_placement_key(std::uint8_t slot, const Json& value,
                                                            const ObjectDesignValues& values);
[[nodiscard]] DesignResult<StoredChanges> set_placement_key_pruned(std::uint8_t slot, const Json& value,
                                                                   const ObjectDesignValues& values);

// True when writing the change would leave the object as it is; false whenever in doubt.
[[nodiscard]] bool change_already_holds(const StoredChange& change, const ObjectDesignValues& values);

// The box size, or the needs-box refusal naming the key.
[[nodiscard]] DesignResult<DesignVec2> require_measurable_box(const ObjectDesignValues& values, std::string_view key);

// "<key>: this object has no <key>".
[[nodiscard]] std::string missing_property_sentence(std::string_view key);

// The key name of a slot; "stroke" for 9 and above.
[[nodiscard]] std::string_view placement_key_name(std::uint8_t slot);

}  // namespace lt::units
