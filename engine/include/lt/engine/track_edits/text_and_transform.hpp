#pragma once
// A text's words and its Stagger card's empty slots; re-expressing an object's transform when its
// parent changes; turning a parametric shape into points; and the static writers these share.
//
//   map_transform_keys, rotation keys at 0 and 10, position keys at 10 and 20:
//     mapping runs at 0, 10, 20 (first-seen order); position keys are written at 10 and 20 only,
//     rotation keys at 0 and 10 only, each frame with the parent's values at that same frame.
//   convert_shape_to_points: shape {kind "rect", size.., fill, border}  →  {kind "path", params, fill, border}
//
// Edge cases: new words drop the content's keyframes, the same words refuse "it already says that";
// a card already showing 8 empty slots refuses; a clip without transform properties gets all four
// as statics of the mapped defaults; converting keeps only fill, stroke and border of the old shape
// and removes the geometry size properties, and a path refuses "it is already points".
#include <functional>
#include <optional>
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome set_text_content(Json& scene, std::string_view clip_id, std::string_view text);
[[nodiscard]] EditOutcome add_stagger_empty_slot(Json& scene, std::string_view clip_id);

struct TransformValues {
  double x = 0.5;
  double y = 0.5;
  double scale_x = 1;
  double scale_y = 1;
  double rotation = 0;
};
// The mapping is asked with each key's frame (the static values are mapped with none), so a parent
// that moves is read at the frame of the key being mapped.
using TransformMapping = std::function<TransformValues(const TransformValues&, std::optional<double> frame)>;
[[nodiscard]] EditOutcome map_transform_keys(Json& scene, std::string_view clip_id, const TransformMapping& mapping);
// Every key of the property within 1e-9 of the frame takes a copy of the value.
void set_keyframe_value_at(Json& properties, const std::optional<std::string>& key, double frame, const Json& value);

// The clip's center property (its placement key and a literal "center", where present) becomes [x, y].
void set_center_static(Json& clip, double x, double y);
// Sets the key's `static`, adding {"keyframes": [], "static"} when the property is missing.
void set_property_static(Json& properties, const std::optional<std::string>& key, Json value);

// Replaces a parametric shape with the points the caller computed.
[[nodiscard]] EditOutcome convert_shape_to_points(Json& scene, std::string_view clip_id, Json points);

}  // namespace lt::engine
