#pragma once
// Keyed node params: key tracks (a node's `paramKeyframes`) translated like still values and made
// into splines, the keys of params that share one input merged, and slider user controls.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/node_params.hpp"
#include "lt/fusion/tool_text.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

using NumberFunction = std::function<double(double)>;

// Each key's value through f (a non-number value counts as 0), then prepared. A list refused for a
// repeated frame gives no keys; its sentence goes to `warnings` when given.
[[nodiscard]] std::vector<PreparedKey> prepare_mapped_keys(const Json& keys, const NumberFunction& f,
                                                           FusionWarnings* warnings = nullptr);
[[nodiscard]] std::vector<PreparedKey> prepare_scaled_keys(const Json& keys, double gain, double offset,
                                                           FusionWarnings* warnings = nullptr);

// The key list of `key` in the tracks, when it is a non-empty list; else null.
[[nodiscard]] const Json* keyed_track(const Json* tracks, const std::string& key);

// A keyed param connects to a BezierSpline `spline` appended to `tools`; a still one (or one whose key
// list is refused) is the value f(still).
[[nodiscard]] InputBinding write_keyed_param_input(const std::string& spline, const std::string& key, double still,
                                                   const Json* tracks, const NumberFunction& f, std::string& tools,
                                                   FusionWarnings* warnings = nullptr);

struct KeyComponent {
  std::string key;
  double still = 0.0;
};
// The keys of one input computed from two or three params: none when no param is keyed; one keyed
// param keeps its own keys; several are sampled at every frame any of them keys, as linear keys.
[[nodiscard]] std::optional<std::vector<PreparedKey>> merge_component_keys(const std::vector<KeyComponent>& components,
                                                                           const Json* tracks,
                                                                           const std::function<double(const std::vector<double>&)>& combine,
                                                                           FusionWarnings* warnings = nullptr);

// Linear between the list's (frame, value) points in list order; held outside them; 0 for none.
[[nodiscard]] double sample_keys_linear(const Json& keys, double frame);

[[nodiscard]] std::vector<ControlAttribute> slider_control_attributes(const std::string& name, double minimum,
                                                                      double maximum, double fallback);

}  // namespace lt::fusion
