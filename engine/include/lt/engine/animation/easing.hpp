#pragma once
// Ease curves: the cubic Bézier from (0, 0) to (1, 1) that shapes one keyframe segment.
//
// x is the linear progress through a segment and y the eased progress. Control points are used
// as given, never clamped, so y may leave [0, 1] (an overshooting ease). All functions are pure
// and safe to call from any thread.
#include <array>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::engine {

// The inner control points [x1, y1, x2, y2] of an ease curve.
struct EaseCurve {
  double x1 = 1.0 / 3.0;
  double y1 = 1.0 / 3.0;
  double x2 = 2.0 / 3.0;
  double y2 = 2.0 / 3.0;

  friend bool operator==(const EaseCurve&, const EaseCurve&) = default;
};

inline constexpr double kOneThird = 1.0 / 3.0;
inline constexpr double kTwoThirds = 2.0 / 3.0;

struct NamedEaseCurve {
  std::string_view name;
  EaseCurve curve;
};

// Names match exactly and case-sensitively. "Linear" lies on the diagonal, so it gives y = x.
inline constexpr std::array<NamedEaseCurve, 4> NAMED_EASE_CURVES{{
    {"Linear", {kOneThird, kOneThird, kTwoThirds, kTwoThirds}},
    {"Ease in", {kOneThird, 0.0, kTwoThirds, kOneThird}},
    {"Ease out", {kOneThird, kTwoThirds, kTwoThirds, 1.0}},
    {"S-curve", {kOneThird, 0.0, kTwoThirds, 1.0}},
}};

inline constexpr EaseCurve kLinearEase{};

// The curve of a named easing; the linear curve for any other text (including "Hold").
[[nodiscard]] EaseCurve named_ease_curve(std::string_view name);

// The ease curve of one JSON keyframe: its "customEase" when that is exactly four numbers,
// else the curve of its "easing" name, else linear. A held key asked directly gets linear.
[[nodiscard]] EaseCurve read_custom_ease(const Json& key);

// Eased progress y for linear progress x (clamped to [0, 1]; NaN counts as 0). Newton steps from
// t = x, then bisection; at most about 32 curve evaluations.
[[nodiscard]] double eval_cubic_bezier(double x, const EaseCurve& curve);

// The curve as the JSON list [x1, y1, x2, y2] of floating-point numbers (null where not finite).
[[nodiscard]] Json ease_curve_json(const EaseCurve& curve);

}  // namespace lt::engine
