#pragma once
// Value mappers and key combiners for shape sizes, corners, aligned strokes and trims.
#include <optional>
#include <vector>

#include "tracks/bake_range.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {

// Width and height keys on the same frames, paired index for index: value [w, h].
[[nodiscard]] Json pair_size_keys(const Json& widths, const Json& heights);
// Whether two key lists have the same length and the same numeric frames at every index.
[[nodiscard]] bool keys_share_frames(const Json& a, const Json& b);
// The size track of a rectangle or ellipse in pixels: paired keys when the frames agree, else
// one linear key per whole frame over both lists (never paired by index across frames).
[[nodiscard]] std::optional<Json> build_size_track(double fps, const Json* widths, const Json* heights,
                                                   double static_width_px, double static_height_px, double frame_width,
                                                   double frame_offset, const BakeCap& cap = {});
[[nodiscard]] Json trim_end_keys(const Json& positions, const Json& lengths);

[[nodiscard]] PlanValueMapper map_paired_size(double frame_width);
[[nodiscard]] PlanValueMapper map_width_keyed_size(double frame_width, double static_height_px);
[[nodiscard]] PlanValueMapper map_height_keyed_size(double frame_width, double static_width_px);
[[nodiscard]] PlanValueMapper map_stroke_align_offset(double frame_width, double sign);
[[nodiscard]] PlanValueMapper map_corner_roundness(double static_width_px, double static_height_px);

[[nodiscard]] Json scale_ease_pair(const Json* eases, std::size_t dimension, double corner);
[[nodiscard]] Json roundness_keys_from_size_keys(const Json& size_keys, double static_width_px, double static_height_px,
                                                 double corner);

// Colour channels for the plan's pipeline: the first min(k, n) values, clamped and encoded.
[[nodiscard]] std::vector<double> encode_plan_colour_channels(const std::vector<double>& values, std::size_t k);
[[nodiscard]] std::vector<double> map_colour_track_value(const std::vector<double>& values);

}  // namespace lt::ae
