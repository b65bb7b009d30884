#pragma once
// The fixed orders of document lists and the small list operations the edits share. Every sort is
// stable, and a comparison with NaN never counts as less.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Ascending `frame`, a missing or non-number frame counting as 0.
void sort_keyframes_by_frame(Json& keyframes);
// Keys without a numeric frame first (in their order), then ascending frame.
void sort_keyframes_missing_first(Json& keyframes);
// Ascending `left`, a missing or non-number left counting as 0.
void sort_clips_by_left(Json& clips);

// Place of a source track in an explicit member order; the largest value when not found.
[[nodiscard]] std::uint64_t explicit_order_position(std::uint64_t track_index,
                                                    const std::vector<ClipPath>& member_paths,
                                                    const std::vector<std::string>& member_ids,
                                                    const std::vector<std::string>& explicit_order);
void sort_tracks_by_explicit_order(std::vector<std::uint64_t>& track_indices, const std::vector<ClipPath>& member_paths,
                                   const std::vector<std::string>& member_ids,
                                   const std::vector<std::string>& explicit_order);

struct TrackSpan {
  double start = 0;
  double end = 0;
  std::string label;
};
void sort_track_spans(std::vector<TrackSpan>& spans);

// Copies of values[i] for each i of the index list; every index must be in range.
[[nodiscard]] Json values_in_index_order(const Json& values, const std::vector<std::size_t>& indices);

// The track index of each path's last step (paths are never empty).
[[nodiscard]] std::vector<std::uint64_t> path_track_indices(const std::vector<ClipPath>& paths);
[[nodiscard]] std::vector<std::size_t> indices_except(std::size_t count, std::size_t index);
// Each slot takes its unit's value, or carries the last one when it has no unit.
[[nodiscard]] std::vector<double> carry_unit_values(const std::vector<std::optional<std::size_t>>& slots,
                                                    const std::vector<double>& unit_values, double start);
// Line-wide character numbers of the characters whose byte offset lies in [start, end).
[[nodiscard]] std::vector<std::size_t> run_char_numbers(const std::vector<std::size_t>& char_offsets, std::size_t start,
                                                        std::size_t end, std::size_t before_line);
struct MaskRow {
  std::int32_t target = 0;
  std::int32_t slot = 0;
  std::uint8_t flag = 0;
};
[[nodiscard]] std::vector<std::pair<std::int32_t, std::uint8_t>> mask_pairs_for_layer(const std::vector<MaskRow>& rows,
                                                                                      std::int32_t layer);

// Keyframe list helpers.
// Each key's `value` becomes that axis of its pair (0.0 past the end; null when missing).
void axis_component_keyframes(Json& keyframes, std::size_t axis);
[[nodiscard]] Json keyframes_inside_window(const Json& keyframes, double low, double high);
[[nodiscard]] Json keyframes_outside_window(const Json& keyframes, double low, double high);
[[nodiscard]] std::vector<double> keyframe_frames(const Json* first, const Json* second);

// Frame sequences.
[[nodiscard]] std::vector<double> frames_within(const std::vector<double>& frames, double start, double end);
// Each frame moves to the target of the first move whose source lies within 1e-9 of it.
[[nodiscard]] std::vector<double> remap_frames(const std::vector<double>& frames,
                                               const std::vector<std::pair<double, double>>& moves);
[[nodiscard]] std::vector<double> spaced_frames(double start, double end, std::uint64_t steps, std::uint64_t first,
                                                std::uint64_t last);
[[nodiscard]] std::vector<double> inverse_square_weights(const std::vector<double>& tolerances, std::size_t from,
                                                         std::size_t to);
[[nodiscard]] std::vector<double> component_column(const std::vector<std::vector<double>>& rows, std::size_t index);
[[nodiscard]] std::vector<std::size_t> kept_indices(const std::vector<std::uint8_t>& flags, std::size_t from,
                                                    std::size_t to);

}  // namespace lt::engine
