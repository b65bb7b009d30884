#include "effects/chromatic_tracks.hpp"

#include <algorithm>
#include <cmath>

#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

const Json* param_keys(const Json* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  const Json* keyed = member_of(*node, "paramKeyframes");
  return keyed != nullptr ? member_of(*keyed, name) : nullptr;
}

}  // namespace

ValuesMapper chromatic_scale_mapper(double w, double h) {
  return [w, h](const std::vector<double>& v) {
    return std::vector<double>{100.0 * (1.0 + v[0] * v[1] / (960.0 * std::hypot(1.0, h / std::max(w, 1.0))))};
  };
}

FactorMapper chromatic_offset_mapper(double w) {
  return [w](const std::vector<double>& v, double fx, double fy) {
    const double d = v[0] * v[1] * w / 1920.0;
    const double theta = v[2] * 0.017453292519943295;
    return std::vector<double>{std::cos(theta) * d * fx, -d * std::sin(theta) * fy};
  };
}

Json build_fx_param_tracks(const ChromaticContext& c, std::string_view weight_param, double weight,
                           std::string_view channel) {
  const Json* amount = param_keys(c.node, "amount");
  const Json* weights = param_keys(c.node, weight_param);
  const Json* angle = param_keys(c.node, "angle");
  Json record = Json::object();
  record["channel"] = std::string(channel);
  record["scale"] = build_param_track(c.comp.fps, c.frame_offset, ParamInputs{{amount, weights}, {c.amount, weight}},
                                      chromatic_scale_mapper(c.comp.width, c.comp.height));
  record["offset"] = combine_param_tracks(c.comp.fps, c.frame_offset,
                                          ParamInputs{{amount, weights, angle}, {c.amount, weight, c.angle}}, c.factors,
                                          chromatic_offset_mapper(c.comp.width));
  return record;
}

bool is_scale_non_uniform(const FactorPair& pair) {
  std::vector<double> frames = collect_key_frames(pair.x);
  const auto more = collect_key_frames(pair.y);
  frames.insert(frames.end(), more.begin(), more.end());
  for (const double t : frames) {
    const double a = sample_keys_at(pair.x, t).value_or(1.0);
    const double b = sample_keys_at(pair.y, t).value_or(1.0);
    const double larger = std::isnan(b) ? std::abs(a) : std::max(std::abs(a), std::abs(b));
    if (std::abs(a - b) > std::max(larger, 1e-9) * 1e-4) return true;
  }
  return false;
}

}  // namespace lt::ae
