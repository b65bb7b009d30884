#pragma once
// Tools that limit what an object or an adjustment shows: masks and mattes on the layer below,
// switches over frame spans, and the region, strength and span of an adjustment.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

// A Dissolve that shows `foreground` during the span and `background` outside it.
[[nodiscard]] std::string write_adjustment_gate(const std::string& name, const std::string& background,
                                                const std::string& foreground, int64_t gate_start,
                                                std::optional<int64_t> gate_end, int64_t clip_duration);
// The adjusted image limited to a rectangle region and mixed with the unadjusted one at `blend`.
[[nodiscard]] std::string write_effect_mask(const std::string& name, const std::string& background,
                                            const std::string& foreground, const Json* region, double blend);

using FrameSpans = std::vector<std::pair<int64_t, int64_t>>;
struct BlendInput {
  std::string text;
  std::string output;
};
// `a` inside the spans; outside them `b` (flag set) or white (flag clear).
[[nodiscard]] BlendInput write_blend_input(const std::string& name, const std::string& a, const std::string& b,
                                           const FrameSpans& spans, int64_t clip_duration, bool b_outside,
                                           int64_t width, int64_t height);

struct PendingEffectMask {
  std::string target;
  std::string mask;
};
// Each mask becomes the last input of its target tool; a target not found is skipped.
[[nodiscard]] std::string insert_effect_masks(std::string text, const std::vector<PendingEffectMask>& masks);

// The spans of `mask_ranges` in scope frames; none when the member is not a list.
[[nodiscard]] std::optional<FrameSpans> read_mask_ranges(const Json& object, int64_t gate_start, int64_t end);

}  // namespace lt::fusion
