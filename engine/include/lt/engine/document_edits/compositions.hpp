#pragma once
// Document edits: compositions. Each section below is one group of operations.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
// A composition scene's frame size and rate, length, and the In and Out marks of its work area.
// Rounding is to the nearest whole number, halves away from zero; values are written as floats.
//
//   marks before:    In 40 ......... Out 100
//   set In at 100:   In 100                       (Out dropped: a mark that crosses the other wins)
//   set Out at 40:                    Out 40      (In dropped)
//
// Edge cases: a size or rate that is not a number is refused (an infinite size clamps); a null
// mark counts as present when cleared; the clips are never moved or scaled.
namespace lt::engine {

// Size rounded and clamped to 16..16384; fps clamped to 1..480 (30 when not finite).
[[nodiscard]] EditOutcome set_scene_format(Json& scene, double width, double height, double fps);
// Length rounded and clamped to 1..1000000 frames.
[[nodiscard]] EditOutcome set_comp_duration(Json& scene, double frames);
// With a frame, sets the mark; without one, clears it.
[[nodiscard]] EditOutcome set_in_mark(Json& scene, std::optional<double> frame);
[[nodiscard]] EditOutcome set_out_mark(Json& scene, std::optional<double> frame);
[[nodiscard]] EditOutcome clear_work_area(Json& scene);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// New, moved and filed bins; added, copied and removed compositions; per-project tool defaults; a
// composition's start frame. (The readable bins are listed by `read_bin_records`.)
//
//   bins:  Bin (bin_1) ─ Bin 2 (bin_3)          create_bin at the top  →  bin_4 "Bin 3"
//   timelines: Intro, Intro copy, Intro copy 2   duplicate Intro         →  "Intro copy 3"
//
// Edge cases: a bin without a text id is invisible (not counted, not a parent); a bin never moves
// inside itself, even through a loop of parents; a composition still placed in another
// composition (inside a group or on an audio track too) is not removed, and the refusal names
// where it is used; a refused tool default leaves `toolDefaults` as it was (no empty object is
// left behind).
namespace lt::engine {

[[nodiscard]] EditOutcome create_bin(Json& project, const std::optional<std::string>& parent_id);
[[nodiscard]] EditOutcome move_bin(Json& project, std::string_view bin_id, const std::optional<std::string>& parent_id);
[[nodiscard]] EditOutcome move_composition_to_bin(Json& project, std::string_view composition_id,
                                                  const std::optional<std::string>& bin_id);
// Appends {"id": "tl_<n>", "name", "scene"}; none when the project has no `timelines` array.
[[nodiscard]] std::optional<std::string> add_composition(Json& project, std::string_view name, Json scene);
[[nodiscard]] EditOutcome duplicate_composition(Json& project, std::string_view composition_id);
// Names (else ids) of the other compositions that place the composition on any track, at any depth.
[[nodiscard]] std::vector<std::string> compositions_using(const Json& project, std::string_view composition_id);
// Refused while placed elsewhere: the sentence names the compositions, which `names` lists.
[[nodiscard]] EditOutcome remove_composition(Json& project, std::string_view composition_id);
// With a value stores it; without one forgets the key.
[[nodiscard]] EditOutcome set_tool_default(Json& project, std::string_view key, const std::optional<Json>& value);
[[nodiscard]] EditOutcome set_comp_start_frame(Json& scene, double frame);

}  // namespace lt::engine
