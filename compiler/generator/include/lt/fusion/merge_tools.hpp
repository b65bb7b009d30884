#pragma once
// The tools that stack objects: the Merge of an object over the composite (apply mode, operator,
// Blend), the time gate that shows an object only inside its span, and the scope's Background.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lt/fusion/compile_settings.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

struct MergeToolText {
  std::string text;
  std::string name;
};

// `warnings` receives unknown apply modes, which write no ApplyMode line.
[[nodiscard]] MergeToolText write_merge_tool(const Json& object, const std::string& number,
                                             const std::string& foreground, const std::string& background,
                                             const std::string& prefix, std::vector<std::string>& warnings);
// The Fusion apply mode of a payload blend mode name ("screen", "Color Dodge", "color-dodge"), or none.
[[nodiscard]] std::optional<std::string> fusion_apply_mode(const std::string& name);
[[nodiscard]] std::vector<std::string> write_merge_mode_inputs(const std::optional<std::string>& apply_mode,
                                                               const std::optional<std::string>& merge_operator,
                                                               std::vector<std::string>& warnings);
[[nodiscard]] std::string merge_operator_name(const std::string& word);
[[nodiscard]] std::string write_merge_block(const std::string& name, const std::string& extra_lines,
                                            const std::string& background, const std::string& foreground);

// Frame to 0/1 of a switch spline, ascending by frame.
using SwitchKeys = std::map<int64_t, double>;  // the same map the row writers take
[[nodiscard]] SwitchKeys switch_keys(int64_t gate_start, std::optional<int64_t> gate_end, int64_t clip_duration);
[[nodiscard]] std::string write_switch_spline(const std::string& name, const SwitchKeys& keys, bool step_in);
[[nodiscard]] std::string write_gate_tool(const std::string& name, const std::string& background,
                                          const std::string& foreground, int64_t gate_start,
                                          std::optional<int64_t> gate_end, int64_t clip_duration);

// The sRender that ends a shape chain, at (x, 100).
[[nodiscard]] std::string write_shape_render(const std::string& name, const std::string& input, int64_t x,
                                             int64_t width, int64_t height);

// A transparent frame of the composition's size, from frame 0 to its last frame (duration - 1).
[[nodiscard]] std::string write_background_tool(const std::string& name, const FusionCompileSettings& settings);

}  // namespace lt::fusion
