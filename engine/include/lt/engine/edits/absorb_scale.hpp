#pragma once
// Folding an object's scale into what it draws (its width and height, path points, font size or
// the objects inside it) and resetting the transform scale to 1, so the object looks the same.
//
//   before:  rectangle 200 × 100, size 2           after:  rectangle 400 × 200, size 1
//   before:  text 40, size 2, scaleY 3            after:  text 80, size 1, scaleX 1, scaleY 3
//
// Edge cases: media refuses before anything else is read; an animated scale, a scale already at 1
// and a zero scale refuse (each within 1e-9); a container that is rotated and scaled unevenly
// refuses; a non-zero anchor keeps its point in place by moving the centre.
#include <optional>
#include <string_view>

#include "lt/engine/edits/document_access.hpp"
#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome absorb_scale(Json& scene, std::string_view clip_id);

// The kind-specific halves; the clip is reached by its path, sx and sy are its effective scale.
[[nodiscard]] EditOutcome absorb_scale_into_size(Json& scene, const ClipPath& path, double sx, double sy);
[[nodiscard]] EditOutcome absorb_scale_into_text(Json& scene, const ClipPath& path, double sx, double sy);
[[nodiscard]] EditOutcome absorb_scale_into_container(Json& scene, const ClipPath& path, double sx, double sy);

// ".scale", ".position", ".anchor", ".rotation", ".opacity" for size, center, anchor, angle, blend.
[[nodiscard]] std::optional<std::string_view> placement_key_suffix(std::string_view short_name);

}  // namespace lt::engine
