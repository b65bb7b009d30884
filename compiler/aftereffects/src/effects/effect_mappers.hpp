#pragma once
// Effect parameters in After Effects units: key mappers, value mappers, the mappers that take
// the object's scale factors, and the vignette ramp fit.
#include <optional>
#include <utility>
#include <vector>

#include "tracks/param_tracks.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {

[[nodiscard]] PlanValueMapper scale_key_value(double k);
[[nodiscard]] PlanValueMapper linear_key_value(double k, double offset);
[[nodiscard]] PlanValueMapper offset_scale_key_value(double offset, double k);
[[nodiscard]] std::optional<std::vector<double>> plain_key_value(const Json& value);
[[nodiscard]] std::optional<std::vector<double>> colour_key_value(const Json& value);
[[nodiscard]] std::optional<std::vector<double>> fill_colour_key_value(const Json& value);
[[nodiscard]] std::vector<double> read_fill_colour(const Json& value);
[[nodiscard]] std::optional<std::vector<double>> exposure_key_value(const Json& value);
[[nodiscard]] std::optional<std::vector<double>> posterize_level_key_value(const Json& value);
[[nodiscard]] std::optional<std::vector<double>> zoom_amount_key_value(const Json& value);
[[nodiscard]] std::optional<std::vector<double>> saturation_key_value(const Json& value);

[[nodiscard]] ValuesMapper chromatic_aberration_mapper(double width);
[[nodiscard]] ValuesMapper point_value_mapper(double width, double height);
[[nodiscard]] std::vector<double> falloff_distance_mapper(const std::vector<double>& values);
[[nodiscard]] std::vector<double> percent_value_mapper(const std::vector<double>& values);
[[nodiscard]] std::vector<double> vignette_exposure_mapper(const std::vector<double>& values);
[[nodiscard]] ValuesMapper vignette_expansion_mapper(double amount);
[[nodiscard]] ValuesMapper vignette_feather_mapper(double amount);
[[nodiscard]] ValuesMapper vignette_scale_mapper(double width, double height, double unit = 500.0);

[[nodiscard]] FactorMapper mean_scale_mapper(double k);
[[nodiscard]] FactorMapper mosaic_blocks_mapper(bool horizontal);
[[nodiscard]] FactorMapper shadow_direction_mapper(double dx, double dy);
[[nodiscard]] FactorMapper shadow_distance_mapper(double dx, double dy);
[[nodiscard]] FactorMapper scaled_constant_mapper(double k);
[[nodiscard]] FactorMapper glow_radius_mapper(double sigma);
[[nodiscard]] FactorMapper glow_blur_mapper(double sigma);
[[nodiscard]] FactorMapper blur_mapper(double width);
[[nodiscard]] FactorMapper axis_blur_mapper(double width, int axis);
[[nodiscard]] FactorMapper dirblur_direction_mapper(double object_angle);
[[nodiscard]] FactorMapper dirblur_length_mapper(double width);
[[nodiscard]] FactorMapper soft_edge_blur_mapper(double pixel_factor);

[[nodiscard]] double px_scale_sample(double width, double x);
[[nodiscard]] double negate_sample(double x);

// (expansion, feather) in pixels of the helper's 500-pixel unit. Remembered per thread: a
// keyed vignette asks for the same fit at every key, and a colour-managed plan builds twice.
[[nodiscard]] std::pair<double, double> fit_vignette_ramp(double amount, double size, double softness);
[[nodiscard]] double approximate_erf(double z);

}  // namespace lt::ae
