#pragma once
// An effect node's parameter as one tool input: a plain value, or a connection to a BezierSpline
// written into the caller's spline buffer when the node keys the parameter.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "lt/fusion/tool_text.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

// Expressions that drive a node's params, by param key.
using NodeParamLinks = std::map<std::string, std::string>;

struct ParamValueText {
  std::string text;
};
struct ParamSpline {
  std::string name;
};
using ParamInputResult = std::variant<ParamValueText, ParamSpline>;

// Where refusals that do not stop the compile are reported ("Two keyframes land on frame 12.").
using FusionWarnings = std::vector<std::string>;

// `param_keyframes` may be null (no keys). A keyed parameter whose list is refused keeps its still
// value and reports the refusal, so a broken list never becomes a spline.
[[nodiscard]] ParamInputResult write_node_param_input(const std::string& tool, const std::string& key, double scale,
                                                      double still, const Json& param_keyframes, std::string& splines,
                                                      FusionWarnings* warnings = nullptr);
[[nodiscard]] std::string write_spline_input(const std::string& input, const ParamInputResult& result,
                                             const std::string& indent);
[[nodiscard]] InputBinding bind_param_input(const std::string& tool, const Json& param_keyframes, std::string& splines,
                                            const std::string& key, double still, FusionWarnings* warnings = nullptr);
[[nodiscard]] InputBinding bind_linked_param_input(const Json& params, const std::string& tool,
                                                   const Json& param_keyframes, std::string& splines,
                                                   const NodeParamLinks& links, const std::string& key, double fallback,
                                                   FusionWarnings* warnings = nullptr);

// First character upper-cased, the rest lower-cased, by the full Unicode mappings.
[[nodiscard]] std::string capitalise_word(const std::string& text);

}  // namespace lt::fusion
