#pragma once
// Document edits: text and stagger. Each section below is one group of operations.
#include <functional>
#include <optional>
#include <string_view>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
// A text keeps its layout and font twice: in `textProps` and as static values of its text.layout
// and text.font source entries. These edits change both copies together.
//
//   titles:      textProps {textMode "titles"}            layout mode "titles"
//   paragraphs:  textProps {textMode "paragraphs",        layout mode "paragraphs",
//                           boxWidth w, boxHeight h}      width w, height h   (w, h in 0.01..4)
//
// Edge cases: switching to titles keeps the box size; a font parameter that is keyframed is
// replaced by a static one; a `textProps` that is not an object refuses before anything changes.
namespace lt::engine {

[[nodiscard]] EditOutcome set_text_box_mode(Json& scene, std::string_view clip_id, bool paragraphs, double box_width,
                                            double box_height);
[[nodiscard]] EditOutcome set_text_font_family(Json& scene, std::string_view clip_id, std::string_view family,
                                               std::string_view style);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// A text's Stagger: one effects entry with cap "stagger", always first in the chain, whose card
// settings are members of the entry and whose `connected` slots name what it plays part by part.
//
//   chain before:  [blur]             add_text_stagger →  [stagger] [blur]
//   entry:         {"id", "cap": "stagger", "on": true, "by": "word", "order": "forward",
//                   "amount": 3.0, "amountMode": "each", "seed": 1, "connected": []}
//
// Edge cases: one Stagger per text; "gap" and "mode" are the card's words for `amount` and
// `amountMode`; whole numbers given as floats are stored as integers; "center" is not an order;
// setting `by` while a slot drives a relative or transform row moves the text's relative level too;
// a setting given to a text without a Stagger creates the Stagger first (and answers done).
namespace lt::engine {

[[nodiscard]] EditOutcome add_text_stagger(Json& scene, std::string_view clip_id);
[[nodiscard]] EditOutcome remove_text_stagger(Json& scene, std::string_view clip_id);
[[nodiscard]] EditOutcome set_stagger_param(Json& scene, std::string_view clip_id, std::string_view name,
                                            const Json& value);

// The id of the text's Stagger entry, adding it with the card defaults at the top when missing;
// `changed` only when it added the entry.
[[nodiscard]] EditOutcome ensure_stagger_card(Json& scene, std::string_view clip_id);
// The first effects entry whose cap is "stagger" (the parsed card: find_stagger_entry).
[[nodiscard]] const Json* first_stagger_entry(const Json& clip);
[[nodiscard]] Json* first_stagger_entry(Json& clip);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Putting a row into a slot of a text's Stagger card, and taking it out again. An own placement
// row (Position, Scale, Rotation, Opacity) moves the object's animation onto the text's relative
// row as offsets around where the text comes to rest, and moves it back on release.
//
//   own size keys 0 → 2 → 2 (rests at 2):   add "scale"  →  relative scale keys [0,0] [1,1] [1,1],
//                                                           static [1,1]; own size static 2, no keys
//   release "scale"                         →  own size keys 0, 2, 2 again; relative scale reset
//
// Edge cases: a row already in a slot, a wired row, a level that disagrees with the card's `by`,
// unlinked X and Y, a relative row with its own value and a rest at 0 all refuse before anything
// changes; a filled slot takes the place of one empty slot the card showed; a release refuses when
// the object was animated again since, or when a relative scale's X and Y differ.
namespace lt::engine {

// `aspect`: the composition's width divided by its height. Done with the card's id.
[[nodiscard]] EditOutcome add_to_text_stagger(Json& scene, std::string_view clip_id, std::string_view row_name,
                                              double aspect);
[[nodiscard]] EditOutcome release_stagger_row(Json& scene, std::string_view clip_id, std::string_view row_name,
                                              double aspect);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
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
