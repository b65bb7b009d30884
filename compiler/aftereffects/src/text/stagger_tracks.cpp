#include "text/stagger_tracks.hpp"

#include <algorithm>
#include <cmath>

#include "plan/plan_build.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

struct SampledTrack {
  double start = 0.0;
  std::vector<double> values;
};

std::optional<SampledTrack> read_sampled(const Json& tracks, std::string_view member) {
  const Json* track = member_of(tracks, member);
  if (track == nullptr) return std::nullopt;
  const auto start = read_number_field(*track, "start");
  const Json* values = member_of(*track, "values");
  if (!start || values == nullptr || !values->is_array()) return std::nullopt;
  SampledTrack out{*start, {}};
  for (const Json& v : *values) {
    if (v.is_number()) out.values.push_back(v.get<double>());
  }
  return out;
}

double swing_of(const std::vector<double>& samples, double rest) {
  double swing = 1e-6;
  for (const double s : samples) {
    if (!std::isnan(s)) swing = std::max(swing, std::abs(s - rest));
  }
  return swing;
}

double held(const std::vector<double>& samples, std::size_t i, double rest) {
  if (samples.empty()) return rest;
  return i < samples.size() ? samples[i] : samples.back();
}

}  // namespace

double stagger_scale_value(double swing) { return swing * 100.0; }
double stagger_scale_amount(double sample, double swing) { return (100.0 - 100.0 * sample) / swing * 100.0; }
double stagger_ratio_amount(double sample, double swing) { return sample / swing * 100.0; }

Json stagger_amounts(const std::vector<double>& xs, const std::vector<double>& ys, const StaggerAnimatorSpec& spec,
                     double vx, double vy) {
  Json amounts = Json::array();
  const std::size_t n = std::max(xs.size(), ys.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<double> entry{spec.amount(held(xs, i, spec.rest), vx), spec.amount(held(ys, i, spec.rest), vy)};
    if (spec.three_d) entry.push_back(0.0);
    amounts.push_back(plan_numbers(entry));
  }
  return amounts;
}

std::optional<Json> combine_sampled_tracks(const Json& tracks, const StaggerAnimatorSpec& spec) {
  auto x = read_sampled(tracks, spec.x_member);
  auto y = read_sampled(tracks, spec.y_member);
  if (!x && !y) return std::nullopt;
  if (!x) x = SampledTrack{y->start, std::vector<double>(y->values.size(), spec.rest)};
  if (!y) y = SampledTrack{x->start, std::vector<double>(x->values.size(), spec.rest)};
  const double vx = spec.mapper(swing_of(x->values, spec.rest));
  const double vy = spec.mapper(swing_of(y->values, spec.rest));
  std::vector<double> value{vx, vy};
  if (spec.three_d) value.push_back(spec.third);
  Json record = Json::object();
  record["name"] = std::string(spec.name);
  record["match"] = std::string(spec.match);
  record["start"] = plan_number(x->start);
  record["value"] = plan_numbers(value);
  record["amounts"] = stagger_amounts(x->values, y->values, spec, vx, vy);
  return record;
}

Json opacity_amounts(const std::vector<double>& samples) {
  Json out = Json::array();
  for (const double s : samples) out.push_back(plan_number((1.0 - s) * 100.0));
  return out;
}

Json ratio_amounts(const std::vector<double>& samples, double divisor) {
  Json out = Json::array();
  for (const double v : samples) out.push_back(plan_number(v / divisor * 100.0));
  return out;
}

std::vector<double> stagger_delays(std::size_t units, bool reverse, int delay_type, double step, std::size_t first,
                                   std::size_t last) {
  std::vector<double> out;
  for (std::size_t i = first; i < last; ++i) {
    const double e = reverse ? static_cast<double>(units) - 1.0 - static_cast<double>(i) : static_cast<double>(i);
    if (delay_type == 0)
      out.push_back(0.0);
    else if (delay_type == 2)
      out.push_back(units < 2 ? 0.0 : e * step / static_cast<double>(units - 1));
    else
      out.push_back(e * step);
  }
  return out;
}

std::optional<std::vector<double>> stagger_blur_part_value(const Json& value, double comp_width) {
  if (!value.is_number()) return std::nullopt;
  // A canvas blur of a 1920-wide frame, scaled to the comp; 3.55 blurriness per pixel of sigma.
  const double c = value.get<double>() * 1.15 * comp_width / 1920.0 * 3.55;
  return std::vector<double>{c, c};
}

}  // namespace lt::ae
