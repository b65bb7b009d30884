#pragma once
// A composition's scene as the stored composition {"fps", "width", "height", "layers",
// "audioLayers", "x-legacy"}, and back; and frame-size edits made through that form.
#include <optional>
#include <string_view>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

// The writing context of a scene: "timelineWidth", "timelineHeight", "ppf" when positive numbers.
[[nodiscard]] StoredValueContext scene_writing_context(const Json& scene);
// The reading context of a stored composition: "width", "height", "x-legacy"."fields"."ppf".
[[nodiscard]] StoredValueContext comp_reading_context(const Json& comp);

// Never fails: a scene the stored form cannot reproduce is kept whole under "x-legacy"."scene".
[[nodiscard]] Json store_comp(const Json& scene);
// The editing scene, or none when the value is not a readable stored composition.
[[nodiscard]] std::optional<Json> read_stored_comp(const Json& comp);
[[nodiscard]] bool comp_reads_back(const Json& comp, const Json& scene);

// The scene re-expressed at a new frame size so that what the stored form keeps in pixels (from
// the frame's top-left) stays in place. None when the scene can only be stored whole, cannot be
// read back, or the new size is not a positive finite number (the caller keeps its scene).
[[nodiscard]] std::optional<Json> resize_scene_frame(const Json& scene, double new_width, double new_height);
// Moves the objects showing composition `comp_id` by half the size change, turned and scaled
// with each object, so the nested picture stays in place. None when no such object moved.
[[nodiscard]] std::optional<Json> shift_nested_comp_objects(const Json& scene, std::string_view comp_id, double width_change,
                                                            double height_change);

}  // namespace lt::units
