#pragma once
// A track as a stored layer {"id", "name", "objects", "locked", "enabled", "x-legacy"}, and back.
// A group clip's own tracks use the same form under the stored object's "layers".
#include <optional>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

// Never fails: a track the layer form cannot reproduce is kept whole under "x-legacy"."track".
[[nodiscard]] Json store_layer(const Json& track, const StoredValueContext& context);
// The editing track, or none when the layer or one of its objects cannot be read.
[[nodiscard]] std::optional<Json> read_stored_layer(const Json& layer, const StoredValueContext& context);

// A group clip's "tracks" <-> the stored object's "layers", one group level deeper. None for a
// value that is not an array, a layer that cannot be read, or nesting past kMaxStoredNesting.
[[nodiscard]] std::optional<Json> store_group_layers(const Json& tracks, const StoredValueContext& context);
[[nodiscard]] std::optional<Json> read_group_layers(const Json& layers, const StoredValueContext& context);

}  // namespace lt::units
