#pragma once
// One editing clip as the flat stored object of a stored layer, and back.
//
// Stored object members, in order: id, type, name, caption, start, duration, sourceIn, hidden,
// parent, stack, controls, layers, then linked / comp / path / media in the clip's order, mask,
// and "x-legacy" for whatever the flat members cannot say. Reading is all or nothing.
#include <optional>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

// The stored object of a clip, guaranteed to read back to exactly the clip: the plain form, the
// plain form with the clip's member order saved, or the clip kept whole under "x-legacy"."clip".
[[nodiscard]] Json store_clip(const Json& clip, const StoredValueContext& context);
// {"clip": member names, "properties": ..., "containers": ...}; empty for a non-object.
[[nodiscard]] Json clip_order_record(const Json& clip);

// The plain stored object, without the whole-clip check; none for a clip its rules cannot express.
[[nodiscard]] std::optional<Json> stored_from_document(const Json& clip, const StoredValueContext& context);
// The editing clip, or none when any part of the stored object cannot be read.
[[nodiscard]] std::optional<Json> read_stored_object(const Json& stored, const StoredValueContext& context);

// "ellipse", "polygon", "rect", "star", "line", "path" and "shape" are shapes; other types stay.
[[nodiscard]] std::string editing_type_of(std::string_view type);
// Reorders "properties", "containers" and then the clip by a clip order record.
[[nodiscard]] Json apply_clip_order(Json clip, const Json& record);
// Turns back into integers the numbers an "x-int" list names (positions counted over "static",
// then each keyframe's "value"). False when a listed number is not whole or not below 9e15.
[[nodiscard]] bool restore_integer_numbers(Json& property, const Json& x_int);

// The media member with "path" written as "src" (and back), in place.
[[nodiscard]] Json media_to_stored(const Json& media);
[[nodiscard]] Json media_from_stored(const Json& media);

}  // namespace lt::units
