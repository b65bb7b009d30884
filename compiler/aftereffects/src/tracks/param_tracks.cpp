#include "tracks/param_tracks.hpp"

#include <algorithm>
#include <cmath>

#include "plan/plan_build.hpp"

namespace lt::ae {
namespace {

bool keyed(const Json* keys) { return keys != nullptr && keys->is_array() && !keys->empty(); }

std::vector<double> numbers_of(const Json& array) {
  std::vector<double> out;
  for (const Json& v : array) {
    if (v.is_number()) out.push_back(v.get<double>());
  }
  return out;
}

// Straight-line sample in list order (the keys are not sorted).
std::optional<double> linear_sample(const Json& keys, double t) {
  std::vector<std::pair<double, double>> pairs;
  for (const Json& key : keys) {
    const auto f = read_number_field(key, "frame");
    const auto v = read_number_field(key, "value");
    if (f && v) pairs.emplace_back(*f, *v);
  }
  if (pairs.empty()) return std::nullopt;
  if (t <= pairs.front().first) return pairs.front().second;
  for (std::size_t k = 1; k < pairs.size(); ++k) {
    if (pairs[k].first >= t) {
      const auto [f0, v0] = pairs[k - 1];
      const auto [f1, v1] = pairs[k];
      const double u = f1 > f0 ? (t - f0) / (f1 - f0) : 1.0;
      return v0 + (v1 - v0) * u;
    }
  }
  return pairs.back().second;
}

bool factor_varies(const Json* keys) {
  if (keys == nullptr || !keys->is_array()) return false;
  const auto values = collect_key_values(keys);
  for (const double v : values) {
    if (!(std::abs(v - values.front()) < 1e-9)) return true;
  }
  return false;
}

void scale_numbers(Json& values, const std::vector<double>& factors) {
  if (!values.is_array()) return;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double v = values[i].is_number() ? values[i].get<double>() : 0.0;
    values[i] = plan_number(i < factors.size() ? v * factors[i] : v);
  }
}

void scale_speeds(Json& pairs, const std::vector<double>& factors) {
  if (!pairs.is_array()) return;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Json& pair = pairs[i];
    if (!pair.is_array() || pair.empty()) continue;
    const double speed = pair[0].is_number() ? pair[0].get<double>() : 0.0;
    pair[0] = plan_number(i < factors.size() ? speed * factors[i] : speed);
  }
}

}  // namespace

std::vector<double> collect_key_frames(const Json* keys) {
  std::vector<double> out;
  if (keys == nullptr || !keys->is_array()) return out;
  for (const Json& key : *keys) {
    if (const auto f = read_number_field(key, "frame")) out.push_back(*f);
  }
  return out;
}

std::vector<double> collect_key_values(const Json* keys) {
  std::vector<double> out;
  if (keys == nullptr || !keys->is_array()) return out;
  for (const Json& key : *keys) {
    if (const auto v = read_number_field(key, "value")) out.push_back(*v);
  }
  return out;
}

Json build_param_track(double fps, double frame_offset, const ParamInputs& inputs, const ValuesMapper& mapper) {
  const std::size_t n = inputs.statics.size();
  std::vector<std::size_t> keyed_params;
  for (std::size_t i = 0; i < n; ++i) {
    if (keyed(inputs.keys[i])) keyed_params.push_back(i);
  }
  const Json fallback = static_track(mapper(inputs.statics));
  if (keyed_params.empty()) return fallback;
  if (keyed_params.size() == 1) {
    const std::size_t i = keyed_params.front();
    auto track = build_plan_track(fps, inputs.keys[i], frame_offset,
                                  [&](const Json& value) -> std::optional<std::vector<double>> {
                                    if (!value.is_number()) return std::nullopt;
                                    std::vector<double> values = inputs.statics;
                                    values[i] = value.get<double>();
                                    return mapper(values);
                                  });
    return track.value_or(fallback);
  }
  std::vector<double> frames;
  for (const std::size_t i : keyed_params) {
    const auto f = collect_key_frames(inputs.keys[i]);
    frames.insert(frames.end(), f.begin(), f.end());
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  Json resampled = Json::array();
  for (const double t : frames) {
    Json values = Json::array();
    for (std::size_t j = 0; j < n; ++j) {
      const auto sample = keyed(inputs.keys[j]) ? linear_sample(*inputs.keys[j], t) : std::nullopt;
      values.push_back(plan_number(sample.value_or(inputs.statics[j])));
    }
    resampled.push_back(Json{{"frame", t},
                             {"value", std::move(values)},
                             {"easing", "Linear"},
                             {"ease_handles", Json::array({1.0 / 3.0, 1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0})}});
  }
  auto track =
      build_plan_track(fps, resampled, frame_offset, [&](const Json& value) -> std::optional<std::vector<double>> {
        if (!value.is_array()) return std::nullopt;
        return mapper(numbers_of(value));
      });
  return track.value_or(fallback);
}

std::optional<Json> build_vector_plan_track(const Json* keys, double frame_offset, const ValuesMapper& mapper,
                                            const BakeCap& cap) {
  if (keys == nullptr || !keys->is_array()) return std::nullopt;
  struct Record {
    std::vector<double> values;
    double frame = 0.0;
    const Json* key = nullptr;
  };
  std::vector<Record> records;
  for (const Json& key : *keys) {
    const Json* value = member_of(key, "value");
    const auto frame = read_number_field(key, "frame");
    if (value == nullptr || !frame || !(value->is_array() || value->is_number())) return std::nullopt;
    records.push_back(
        {value->is_array() ? numbers_of(*value) : std::vector<double>{value->get<double>()}, *frame, &key});
  }
  if (records.empty()) return std::nullopt;
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.frame < b.frame; });
  if (records.size() == 1) return static_track(mapper(records.front().values));

  Json baked = Json::array();
  const BakeRange range = bake_range(records.front().frame, records.back().frame, cap);
  std::size_t c = 1;
  for (double l = range.first; l <= range.last; l += 1.0) {
    while (c + 1 < records.size() && records[c].frame < l) ++c;
    const Record& a = records[c - 1];
    const Record& b = records[c];
    const double u = b.frame > a.frame ? std::clamp((l - a.frame) / (b.frame - a.frame), 0.0, 1.0) : 1.0;
    const double y =
        read_easing_kind(*b.key) ? (u >= 1.0 ? 1.0 : 0.0) : engine::eval_cubic_bezier(u, read_ease_handles(*b.key));
    std::vector<double> w(std::min(a.values.size(), b.values.size()));
    for (std::size_t j = 0; j < w.size(); ++j) w[j] = a.values[j] + (b.values[j] - a.values[j]) * y;
    baked.push_back(Json{{"f", plan_number(frame_offset + l)}, {"v", plan_numbers(mapper(w))}});
  }
  return Json{{"keys", std::move(baked)}, {"linear", true}};
}

void scale_track_values(Json& track, const std::vector<double>& factors) {
  if (!track.is_object()) return;
  if (const auto it = track.find("value"); it != track.end()) scale_numbers(*it, factors);
  const auto keys = track.find("keys");
  if (keys == track.end() || !keys->is_array()) return;
  for (Json& key : *keys) {
    if (!key.is_object()) continue;
    if (const auto v = key.find("v"); v != key.end()) scale_numbers(*v, factors);
    if (const auto in = key.find("in"); in != key.end()) scale_speeds(*in, factors);
    if (const auto out = key.find("out"); out != key.end()) scale_speeds(*out, factors);
  }
}

ValuesMapper unit_factor_mapper(const FactorMapper& inner) {
  return [inner](const std::vector<double>& values) { return inner(values, 1.0, 1.0); };
}

ValuesMapper sampled_factor_mapper(const FactorMapper& inner, double fx, double fy) {
  return [inner, fx, fy](const std::vector<double>& values) { return inner(values, fx, fy); };
}

Json combine_param_tracks(double fps, double frame_offset, const ParamInputs& inputs, std::optional<FactorPair> factors,
                          const FactorMapper& mapper, const BakeCap& cap) {
  if (!factors || (!factor_varies(factors->x) && !factor_varies(factors->y))) {
    if (!factors) return build_param_track(fps, frame_offset, inputs, unit_factor_mapper(mapper));
    const double fx = sample_keys_at(factors->x, 0.0).value_or(1.0);
    const double fy = sample_keys_at(factors->y, 0.0).value_or(1.0);
    return build_param_track(fps, frame_offset, inputs, sampled_factor_mapper(mapper, fx, fy));
  }
  std::vector<double> frames = collect_key_frames(factors->x);
  for (const Json* list : {factors->y}) {
    const auto f = collect_key_frames(list);
    frames.insert(frames.end(), f.begin(), f.end());
  }
  for (const Json* list : inputs.keys) {
    if (!keyed(list)) continue;
    const auto f = collect_key_frames(list);
    frames.insert(frames.end(), f.begin(), f.end());
  }
  std::erase_if(frames, [](double f) { return std::isnan(f); });
  Json baked = Json::array();
  if (!frames.empty()) {
    const BakeRange range = bake_range(*std::min_element(frames.begin(), frames.end()),
                                       *std::max_element(frames.begin(), frames.end()), cap);
    for (double e = range.first; e <= range.last; e += 1.0) {
      std::vector<double> values(inputs.statics.size());
      for (std::size_t i = 0; i < values.size(); ++i) {
        const auto sample = keyed(inputs.keys[i]) ? sample_keys_at(inputs.keys[i], e) : std::nullopt;
        values[i] = sample.value_or(inputs.statics[i]);
      }
      const double fx = sample_keys_at(factors->x, e).value_or(1.0);
      const double fy = sample_keys_at(factors->y, e).value_or(1.0);
      baked.push_back(Json{{"f", plan_number(e + frame_offset)}, {"v", plan_numbers(mapper(values, fx, fy))}});
    }
  }
  return Json{{"keys", std::move(baked)}, {"linear", true}};
}

}  // namespace lt::ae
