#pragma once
// Easings as users and agents write them (CSS names, cubic-bezier, steps, springs, the editor's
// keyframe curve names, four-number lists): parsing into a typed easing with canonical text,
// evaluation inside a segment, the stored form written back as text, and baking of the forms a
// keyframe cannot store into plain keys.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

enum class JumpTerm : std::uint8_t { End = 0, Start = 1, None = 2, Both = 3 };

using BezierHandles = std::array<double, 4>;  // x1, y1, x2, y2

struct LinearEasing {};
struct CubicBezierEasing {
  BezierHandles handles{};
};
struct StepsEasing {
  std::uint32_t count = 1;  // 1..240
  JumpTerm jump = JumpTerm::End;
};
struct HoldEasing {};
struct SpringEasing {
  double stiffness = 0;  // > 0
  double damping = 0;    // >= 0
  double mass = 1;       // > 0
};
struct NamedEasing {
  std::string name;  // "Ease in", "Ease out" or "S-curve"
  BezierHandles handles{};
};

using Easing = std::variant<LinearEasing, CubicBezierEasing, StepsEasing, HoldEasing, SpringEasing, NamedEasing>;

struct ParsedEasing {
  std::string css;
  Easing easing;
  bool model_named = false;  // named a keyframe model curve by its model name
};

// `key` names the caller's argument ("ease", "stagger.ease") in the refusal.
[[nodiscard]] DesignResult<ParsedEasing> parse_easing(const Json& value, std::string_view key);
[[nodiscard]] std::string cubic_bezier_to_css(double x1, double y1, double x2, double y2);
[[nodiscard]] std::string spring_to_css(double stiffness, double damping, double mass);
[[nodiscard]] DesignRefusal refuse_easing(std::string_view key, std::string_view got, std::string_view message);
[[nodiscard]] Json easing_forms();
// The handles of a keyframe model curve ("Ease in", "Ease out", "S-curve").
[[nodiscard]] std::optional<BezierHandles> model_curve_handles(std::string_view name);

// Evaluation. Fractions run from 0 (the segment's first value) to 1 (its last).
[[nodiscard]] std::optional<double> easing_value_at(const Easing& easing, double progress);
[[nodiscard]] double solve_cubic_bezier(double x1, double y1, double x2, double y2, double x);
// Springs run in seconds; every other easing only sees t / T.
[[nodiscard]] double easing_value_at_time(const Easing& easing, double t, double length);
[[nodiscard]] double spring_response(double stiffness, double damping, double mass, double t);
[[nodiscard]] double spring_settle_time(double stiffness, double damping, double mass, double tolerance);

// A stored keyframe easing (model name, optional custom handles) as easing text.
struct EasingText {
  std::string css;
  std::optional<std::string> model_name;
};
[[nodiscard]] EasingText easing_to_css(std::string_view name, const std::optional<BezierHandles>& custom);
// The short label the editor shows (".33,0,.67,.33", "ease-out", "hold").
[[nodiscard]] std::string easing_label(std::string_view name, const std::optional<BezierHandles>& custom);
[[nodiscard]] std::optional<std::string> soft_alias_of(std::string_view name);

// Baking: the keys that reproduce a steps or spring easing between two keys.
struct BakedKey {
  std::optional<BezierHandles> handles;  // never set for baked keys
  std::string easing;                    // "Hold" for step keys, "Linear" for spring keys
  double frame = 0;
  double value = 0;  // fraction of the way from the first key's value to the last key's
};

struct EasingBake {
  std::optional<BezierHandles> opening_handles;
  std::string opening_easing;
  std::vector<BakedKey> keys;
  std::vector<std::string> notes;
};

// One plan for the segment a..b (a < b). Spring keys are one per frame, so a segment longer than
// kMaxBakedKeys frames is refused rather than written key by key.
inline constexpr std::size_t kMaxBakedKeys = 100000;
[[nodiscard]] DesignResult<EasingBake> bake_easing(const Easing& easing, double a, double b, double fps);

}  // namespace lt::units
