#pragma once
// Fills, strokes and dashes of vector paths into triangle meshes.
//
// Fills resolve self-intersections under the chosen rule. Strokes give each segment a quad of the
// stroke's width, joins on the outer side of every turn and caps on open ends; their triangles may
// overlap. Curves are flattened within the tolerance first. All functions are pure and thread-safe.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "lt/engine/geometry/mesh.hpp"
#include "lt/engine/geometry/vector_path.hpp"

namespace lt::engine {

enum class FillRule : std::uint8_t { NonZero, EvenOdd };
enum class LineJoin : std::uint8_t { Miter, Round, Bevel };
enum class LineCap : std::uint8_t { Butt, Round, Square };

inline constexpr double kStrokeMiterLimit = 4.0;
inline constexpr float kMinTolerance = 0.001f;

struct StrokeStyle {
  double width = 1;
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  double miter_limit = kStrokeMiterLimit;
  double tolerance = kMinTolerance;
};

// Stroke codes of the flat entry points: join 1 round, 2 bevel, else miter; cap 1 round, 2 square, else butt.
[[nodiscard]] LineJoin line_join_from_code(std::int64_t code);
[[nodiscard]] LineCap line_cap_from_code(std::int64_t code);
// The tolerance used: the given one when above 0.001, else 0.001 (NaN too).
[[nodiscard]] float effective_tolerance(float tolerance);
// Whether strokes take the width: finite and not negative (a negative width turns the quads inside out).
[[nodiscard]] bool stroke_width_usable(double width);

// nullopt when a coordinate is not finite or the fill cannot be resolved.
[[nodiscard]] std::optional<Mesh> tessellate_fill(const VectorPath& path, double tolerance, FillRule rule);
// nullopt when a coordinate is not finite or the width is not usable.
[[nodiscard]] std::optional<Mesh> tessellate_stroke(const VectorPath& path, const StrokeStyle& style);
// Strokes contours already flattened (dashes, polylines with per-point round joins).
[[nodiscard]] std::optional<Mesh> tessellate_polyline_stroke(std::span<const Polyline> lines, const StrokeStyle& style);

// Cuts contours into dashes. `pattern` alternates dash and gap lengths, dash first; an odd-length
// pattern repeats twice per period. With reference_length > 0 the pattern and the offset are scaled so
// that reference_length stands for the whole length of all contours; otherwise they are in path units.
// Loops are bounded: at most 100000 pattern elements per contour.
[[nodiscard]] std::vector<Polyline> dash_contours(std::span<const Polyline> contours, std::span<const float> pattern,
                                                  double offset, double reference_length);
// Whether a pattern dashes at all: not empty, no element below 0 and some element above 0.
[[nodiscard]] bool dash_pattern_usable(std::span<const float> pattern);

}  // namespace lt::engine
