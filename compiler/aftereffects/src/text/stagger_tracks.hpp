#pragma once
// Text staggers as After Effects text animators: one value at full amount and, per frame, the
// amount in percent that gives back each sampled value.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::ae {

using SampleMapper = std::function<double(double)>;
using AmountFormula = std::function<double(double sample, double swing)>;

struct StaggerAnimatorSpec {
  std::string_view name;
  std::string_view match;
  std::string_view x_member;
  std::string_view y_member;
  double rest = 0.0;
  SampleMapper mapper;
  AmountFormula amount;
  bool three_d = false;
  double third = 0.0;
};

// {"name", "match", "start", "value", "amounts"}; none when both sampled tracks are absent.
[[nodiscard]] std::optional<Json> combine_sampled_tracks(const Json& tracks, const StaggerAnimatorSpec& spec);
[[nodiscard]] Json stagger_amounts(const std::vector<double>& xs, const std::vector<double>& ys,
                                   const StaggerAnimatorSpec& spec, double vx, double vy);

[[nodiscard]] double stagger_scale_value(double swing);
[[nodiscard]] double stagger_scale_amount(double sample, double swing);
[[nodiscard]] double stagger_ratio_amount(double sample, double swing);
[[nodiscard]] Json opacity_amounts(const std::vector<double>& samples);
[[nodiscard]] Json ratio_amounts(const std::vector<double>& samples, double divisor);
[[nodiscard]] std::vector<double> stagger_delays(std::size_t units, bool reverse, int delay_type, double step,
                                                 std::size_t first, std::size_t last);
[[nodiscard]] std::optional<std::vector<double>> stagger_blur_part_value(const Json& value, double comp_width);

}  // namespace lt::ae
