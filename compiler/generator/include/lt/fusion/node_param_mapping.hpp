#pragma once
// How a graph node's param values become Fusion input values, by the node spec table: targets
// (fixed or chosen by a selector), FuID and code choices, value maps, gain (optionally times the
// frame width or height) and offset, and point components. One rule, applied in several places
// that each honour a different set of the table's members.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lt/fusion/input_entries.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

// A JSON number is itself, a decimal text is parsed, true is 1 and false 0, anything else (or no
// value) the fallback. Never clamped to the table's ranges.
[[nodiscard]] double spec_number(const Json* value, double fallback);
// A string's characters; no value the empty text; anything else its compact JSON text.
[[nodiscard]] std::string selector_text(const Json* value);

// The Fusion inputs a param drives for these node params (its `fusion`, or `fusion_by` chosen by the
// selector param's value or default).
[[nodiscard]] std::vector<std::string> param_targets(const Json& param, const Json& params, const Json& spec);

// Which of the table's members a place consults.
struct MappingRules {
  bool selector = false;
  bool omit_when_absent = false;
  bool fuid = false;
  bool codes = false;
  bool value_map = false;
  bool gain_from = false;
};
inline constexpr MappingRules kExpansionRules{false, true, true, true, false, true};
inline constexpr MappingRules kMaskRules{true, false, false, false, false, true};
inline constexpr MappingRules kInlineRules{true, false, false, false, true, false};

struct MappedParam {
  std::vector<std::string> targets;
  std::optional<std::string> fuid;  // when set, every target takes this FuID and nothing else applies
  double value = 0.0;               // before gain and offset
  double gain = 1.0;
  double offset = 0.0;
  double mapped = 0.0;  // value x gain + offset
  std::optional<int64_t> component;
};

// None when the param writes nothing (a selector, no targets, omitted, no FuID/code/map entry).
[[nodiscard]] std::optional<MappedParam> map_param(const Json& param, const Json& params, const Json& spec,
                                                   double frame_width, double frame_height, const MappingRules& rules);
// A non-negative JSON integer `component` (a float 0.0 does not count); at most 3.
[[nodiscard]] std::optional<int64_t> param_component(const Json& param);
// Step 8: a point component into the accumulator, or every target set to the number.
void write_mapped_param(const MappedParam& mapped, InputEntries& entries, PointAccumulator& points);

// The inputs the first inline node of that host tool kind ("TextPlus", "StyledTextFollower") writes.
[[nodiscard]] std::vector<FusionInput> collect_inline_inputs(const Json& node_graph, const std::string& host_tool);
// The tool of a mask node at (x, 260).
[[nodiscard]] std::string write_mask_tool(const std::string& name, const Json& node, const Json& spec,
                                          int64_t frame_width, int64_t frame_height, double x);

struct LinearParamSpec {
  std::vector<std::string> inputs;
  double gain = 1.0;
  double offset = 0.0;
};
struct PointParamSpec {
  std::string input;
  int64_t component = 0;
  double gain = 1.0;
  double offset = 0.0;
};
// The plain scalar params of the node kinds whose params wires may drive.
[[nodiscard]] std::optional<LinearParamSpec> read_param_spec(std::string_view node_key, std::string_view param_key);
[[nodiscard]] std::optional<PointParamSpec> read_point_param_spec(std::string_view node_key,
                                                                  std::string_view param_key);

// The letters and digits of a text (Unicode alphabetic and numeric characters), in order.
[[nodiscard]] std::string keep_alphanumerics(const std::string& text);
// The identifier of a control node's slider: the label's letters and digits, "Ctl" in front when
// that is empty or starts with a digit.
[[nodiscard]] std::string control_name(const std::string& label);

}  // namespace lt::fusion
