#pragma once
// Per-item rows of the lists that end many tool blocks: gradient stops, switch-spline map rows and
// numbered merge inputs. Callers join the rows themselves.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lt/fusion/tool_text.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

// Text+ stop {color, alpha, pos}: indent, "[pos/100] = { R, G, B, A }".
[[nodiscard]] std::string write_stop_row(const Json& stop, const std::string& indent);
// Shape stop {color, a, p}: seven tabs, "[p] = { R, G, B, a },".
[[nodiscard]] std::string write_shape_stop_row(const Json& stop);

// Rows of a frame-to-value map in ascending frame order; values in the general number form, so an
// opacity of 0.25 keeps its digits.
using FrameValueMap = std::map<int64_t, double>;
[[nodiscard]] std::vector<std::string> write_value_rows(const FrameValueMap& keys);
[[nodiscard]] std::vector<std::string> write_step_rows(const FrameValueMap& keys);
// With `keep` off each value v is written as 1 - v.
[[nodiscard]] std::vector<std::string> write_blend_rows(const FrameValueMap& keys, bool keep);

// "Input{k + 1}", "Input{k + 2}", ... each reading the named tool's "Output".
[[nodiscard]] std::vector<FusionInput> connect_merge_inputs(const std::vector<std::string>& tools, size_t first = 0);

}  // namespace lt::fusion
