#pragma once
// A parameter link baked into plain keyframes: the source parameter read at each frame and mapped
// through the link's multiplier and offset. Frames without a numeric reading are skipped; the order of
// the input stays.
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"

namespace lt::app {

// The number a clip's parameter holds at a frame (its keyframes' frame space); a key ending in
// ".x", ".y", ".z" or ".w" names one component of a vector value. None when it holds no number.
[[nodiscard]] std::optional<double> read_scalar_at_frame(const engine::ClipModel& clip, std::string_view key,
                                                         double frame);

[[nodiscard]] std::vector<std::pair<double, double>> sample_link_curve(std::span<const double> frames,
                                                                       const engine::ClipModel& clip,
                                                                       std::string_view key, double multiplier,
                                                                       double offset);

}  // namespace lt::app
