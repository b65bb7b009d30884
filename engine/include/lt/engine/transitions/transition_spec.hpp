#pragma once
// One clip transition, stored on a clip as "transitionIn" or "transitionOut". An In transition
// has no `a`; a cut is the later clip's "transitionIn" whose `a` names the earlier clip.
// Reading never fails on a bad member: it takes that member's default.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

enum class TransitionAlign { Center, Start, End };

struct TransitionSpec {
  std::string id;
  std::string type;
  double frames = 1.0;  // whole, at least 1
  std::string ease = "easy";
  TransitionAlign align = TransitionAlign::Center;
  Json params = Json::object();
  std::optional<std::string> preset;
  Json extras = Json::array();
  std::optional<std::string> a;
  std::vector<std::string> promoted;
};

// In their order; refusals list them this way.
inline constexpr std::array<std::string_view, 7> kTransitionTypes = {"dissolve", "wipe", "push", "slide",
                                                                     "iris",     "zoom", "morph"};
[[nodiscard]] bool is_transition_type(std::string_view type);

// None unless the value is an object whose "type" is one of the seven names.
[[nodiscard]] std::optional<TransitionSpec> read_transition(const Json& value);
[[nodiscard]] Json transition_to_json(const TransitionSpec& spec);
[[nodiscard]] std::string_view align_name(TransitionAlign align);

// The type's default parameters, in order (an empty object for types without any).
[[nodiscard]] Json transition_defaults(std::string_view type);

struct TransitionControl {
  enum class Kind { Number, Choice, Toggle };
  Kind kind = Kind::Number;
  std::string key;
  std::string label;
  double min = 0.0;
  double max = 0.0;
  double step = 0.0;
  std::vector<std::string> options;
};
[[nodiscard]] std::vector<TransitionControl> transition_controls(std::string_view type);

// Parameter with the type's default behind it; a value of the wrong JSON kind is passed over.
[[nodiscard]] double transition_param_number(const TransitionSpec& spec, std::string_view key);
[[nodiscard]] std::optional<bool> transition_param_bool(const TransitionSpec& spec, std::string_view key);
[[nodiscard]] std::string transition_param_text(const TransitionSpec& spec, std::string_view key);

}  // namespace lt::engine
