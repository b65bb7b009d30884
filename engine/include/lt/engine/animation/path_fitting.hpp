#pragma once
// Curve fitting and the two forms of an animated position: linked (one property of [x, y] keys
// that may carry spatial curves) and split ("centerX" and "centerY" keys of single numbers).
// Converting between them keeps the motion: curved spans become extra axis keys with Custom
// eases, and unaligned axis keys become uniform spatial curves.
//
// Keys are JSON keyframe objects; frames match when they differ by less than 1e-6. The
// conversions never refuse: malformed members take their defaults.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/keyframe.hpp"
#include "lt/engine/animation/spatial.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

inline constexpr double kFrameMatch = 1e-6;

// One cubic piece of a fitted motion, from frame `start` to frame `end`: P0 and P3 are the sampled
// motion at the ends, P1 and P2 the inner Bézier control points.
struct HermitePiece {
  Vec2 p0, p1, p2, p3;
  double start = 0.0;
  double end = 0.0;
};

// Fraction of the total distance travelled at frame start + k·step, from 0 to 1.
struct DistanceTable {
  std::vector<double> values;
  double start = 0.0;
  double step = 0.0;
};

using MotionSampler = std::function<Vec2(double frame)>;
using PieceTest = std::function<bool(const HermitePiece&)>;

// Appends pieces covering [a, b] in frame order. A piece is split at the nearest whole frame to
// its middle until the test accepts it; pieces shorter than 2 frames are always accepted.
void fit_hermite_pieces(const MotionSampler& sampler, double a, double b, const PieceTest& accept,
                        std::vector<HermitePiece>& out);

// The ease curve of one coordinate seen as a one-axis span: (1/3, (p1−p0)/Δ, 2/3, (p2−p0)/Δ),
// linear when Δ = p3 − p0 is below 1e-9.
[[nodiscard]] EaseCurve axis_ease(double p0, double p1, double p2, double p3);
// The piece's point at frame f with each coordinate read as a one-axis span under its axis ease.
[[nodiscard]] Vec2 eval_eased_piece(const HermitePiece& piece, double f);
// The piece's own curve (P0..P3).
[[nodiscard]] SpanCurve piece_curve(const HermitePiece& piece);

// How a fitted piece is read when it is checked against its reference motion.
enum class PieceReading { eased_axes, curve_parameter };
// True when, at every sample frame of the piece, the piece's point lies within `tolerance` of the
// reference motion.
[[nodiscard]] bool piece_follows(const HermitePiece& piece, PieceReading reading, const MotionSampler& reference,
                                 double tolerance);

[[nodiscard]] DistanceTable motion_distance_table(const MotionSampler& sampler, double a, double b);
// The point an object reaches at f when it travels `curve` with the table's distance profile.
[[nodiscard]] Vec2 eval_path_by_distance(const SpanCurve& curve, const DistanceTable& table, double f);

// Samplers over key lists: a linked position ((0, 0) where the value is not a finite pair) and two
// axis lists (each axis's default where it yields no number). The lists must outlive the sampler
// and stay unchanged while it is used (their frame order is read once).
[[nodiscard]] MotionSampler position_sampler(const Json& keys);
[[nodiscard]] MotionSampler axis_sampler(const Json& x_keys, const Json& y_keys, Vec2 defaults);

// Sets the handle member to [x, y] when its length is above 1e-12, else removes it. Nothing when
// the key is not an object.
void set_key_handle(Json& key, std::string_view name, std::optional<Vec2> handle);
// "easing" becomes "Custom", then "customEase" the four numbers.
void set_custom_ease(Json& key, const EaseCurve& curve);
// A one-axis copy (axis 0 is x): the value becomes that coordinate (0 when the value is not a
// point) and the four spatial members of the path are removed.
[[nodiscard]] Json axis_key_from_position_key(const Json& key, int axis);
// The key at frame b when it directly follows the first key at frame a; else nullptr.
[[nodiscard]] const Json* find_following_key(const Json& keys, double a, double b);

struct AxisKeyLists {
  Json x = Json::array();
  Json y = Json::array();
};

// Linked position keys as X and Y key lists; each curved, non-held span is fitted into pieces
// whose Custom eases reproduce the curve within 1e-4.
[[nodiscard]] AxisKeyLists split_spatial_keyframes(const Json& position_keys);
// X and Y key lists as linked position keys, one per distinct frame, with uniform spatial curves
// where the axes' timing differs. `defaults` stand in for an axis without keys.
[[nodiscard]] Json merge_axis_keyframes(const Json& x_keys, const Json& y_keys, Vec2 defaults);

}  // namespace lt::engine
