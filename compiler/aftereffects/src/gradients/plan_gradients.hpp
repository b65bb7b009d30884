#pragma once
// Gradient fills and strokes as plan gradients: two-colour ramps or bands between linear-light
// sub-stops, transparency, animated end points sampled per frame and the radial reach.
#include <array>
#include <optional>
#include <vector>

#include "plan/plan_build.hpp"
#include "tracks/bake_range.hpp"

namespace lt::ae {

struct ShapeBox {
  double x = 0.0;
  double y = 0.0;
  double w = 1.0;
  double h = 1.0;
};

using Point = std::array<double, 2>;

// `cap` bounds the per-frame end point tables to the layer's life.
[[nodiscard]] std::optional<Json> build_plan_gradient(Json& report, std::string_view subject, const Json& gradient,
                                                      const ShapeBox& box, const BakeCap& cap = {});
[[nodiscard]] double max_channel_difference(const Json& a, const Json& b);
[[nodiscard]] bool any_stop_translucent(const Json& stops);
[[nodiscard]] std::optional<Point> radial_end_point(const Json& gradient, const ShapeBox& box);
[[nodiscard]] bool radial_band_needs_clamp(const Json& plan_stops);
[[nodiscard]] std::optional<Json> collect_plan_stops(const Json& stops);

[[nodiscard]] std::vector<double> collect_frame_values(const std::vector<const Json*>& lists);
[[nodiscard]] std::optional<Json> sample_gradient_endpoints(const Json& gradient, const ShapeBox& box, Point start,
                                                            Point end, bool radial, const BakeCap& cap = {});
[[nodiscard]] double radial_reach(Point start_pixel, const ShapeBox& box, const Json* tables);

// Small selections the text and wire builders make.
[[nodiscard]] std::vector<const Json*> enabled_entries(const Json& array);
[[nodiscard]] std::vector<std::string> stagger_animator_matches(const Json* groups);

}  // namespace lt::ae
