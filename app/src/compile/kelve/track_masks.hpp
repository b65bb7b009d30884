#pragma once
// Mask copies: a mask or matte clip is never sent alone; after each compiled object of a track it
// targets, a compiled copy of it follows, marked as a mask with its ranges for that track.
#include <string_view>
#include <variant>
#include <vector>

#include "compile_args.hpp"

namespace lt::app::kelve {

// Each item a copy (JSON) or a refusal sentence, in walk order.
using MaskItem = std::variant<Json, std::string>;
[[nodiscard]] std::vector<MaskItem> track_mask_copies(std::string_view target,
                                                      const std::vector<engine::TrackModel>& tracks,
                                                      const CompileArgs& args);
[[nodiscard]] Json mask_ranges_json(const std::vector<std::pair<double, double>>& ranges);

}  // namespace lt::app::kelve
