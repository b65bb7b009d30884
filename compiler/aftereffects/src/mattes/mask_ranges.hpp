#pragma once
// A mask that covers its target only part of the time: the matte cut to its ranges, gaps
// filled with white in a precomp, or the mask left out when it covers nothing.
#include <optional>
#include <utility>
#include <vector>

#include "lt/engine/document_edits/reading/document_records.hpp"
#include "plan/plan_build.hpp"

namespace lt::ae {

using engine::FrameRange;

// The range precomp runs on its own clock (time 0 at the precomp layer's in point), so the
// layers inside carry frames from 0 and their keys are moved by the same amount.
[[nodiscard]] std::optional<Json> build_mask_ranges(const PlanFrame& frame, PlanBuild& build, std::string_view subject,
                                                    Json matte, std::string_view matte_type,
                                                    const std::vector<FrameRange>& ranges);
[[nodiscard]] Json cut_matte_copy(const Json& matte, double in, FrameRange bounds);
[[nodiscard]] Json build_gap_matte_layer(std::string_view subject, double in, const PlanFrame& frame, FrameRange gap);
// Moves every key frame of a layer record ("f" of "keys", "path_keys" and "time_remap" entries) by delta.
void shift_key_frames(Json& record, double delta);
// Shortest plain decimal text: 0, 12, 12.5.
[[nodiscard]] std::string plain_number_text(double value);

}  // namespace lt::ae
