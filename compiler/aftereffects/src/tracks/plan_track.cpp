#include "tracks/plan_track.hpp"

#include <algorithm>
#include <cmath>

#include "lt/units/text_helpers.hpp"
#include "plan/plan_build.hpp"

namespace lt::ae {
namespace {

bool speeds_agree(double a, double b) {
  return std::abs(a - b) <= std::max({std::abs(a), std::abs(b), 1.0}) * 0.000001;
}

}  // namespace

const Json* member_of(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

EaseHandles read_ease_handles(const Json& key) {
  if (const Json* handles = member_of(key, "ease_handles");
      handles != nullptr && handles->is_array() && handles->size() == 4 &&
      std::all_of(handles->begin(), handles->end(), [](const Json& v) { return v.is_number(); })) {
    return {(*handles)[0].get<double>(), (*handles)[1].get<double>(), (*handles)[2].get<double>(),
            (*handles)[3].get<double>()};
  }
  if (!key.is_object()) return engine::kLinearEase;
  return engine::read_custom_ease(key);
}

// Only the name "Hold" holds: a name that merely contains the letters ("Threshold") is an easing.
bool read_easing_kind(const Json& key) {
  const Json* easing = member_of(key, "easing");
  return easing != nullptr && easing->is_string() &&
         units::ascii_lower(easing->get_ref<const std::string&>()) == "hold";
}

std::pair<EasePair, EasePair> segment_ease_pairs(const EaseHandles& handles, double slope) {
  const double a = std::min(1.0, std::max(0.001, handles.x1));
  const double b = std::min(1.0, std::max(0.001, 1.0 - handles.x2));
  const EasePair out{handles.y1 * slope / a, std::min(100.0, std::max(0.1, 100.0 * a))};
  const EasePair in{slope * (1.0 - handles.y2) / b, std::min(100.0, std::max(0.1, 100.0 * b))};
  return {out, in};
}

Json ease_list_json(const std::vector<EasePair>& pairs) {
  Json out = Json::array();
  for (const EasePair& pair : pairs) out.push_back(Json::array({plan_number(pair.speed), plan_number(pair.influence)}));
  return out;
}

Json build_plan_key(std::size_t index, const std::vector<PlanKeyInput>& keys, std::size_t dims,
                    const std::vector<bool>& holds, const std::vector<std::vector<EasePair>>& ins,
                    const std::vector<std::vector<EasePair>>& outs) {
  const std::size_t n = keys.size();
  bool cont = false;
  const Json* corner = keys[index].payload_key != nullptr ? member_of(*keys[index].payload_key, "corner") : nullptr;
  const bool broken = corner != nullptr && corner->is_boolean() && corner->get<bool>();
  if (index != 0 && index + 1 < n && !broken && !holds[index] && !holds[index - 1]) {
    cont = true;
    for (std::size_t d = 0; d < dims; ++d) cont = cont && speeds_agree(ins[index][d].speed, outs[index][d].speed);
  }
  Json key = Json::object();
  key["f"] = plan_number(keys[index].frame);
  key["v"] = plan_numbers(keys[index].values);
  key["in"] = ease_list_json(ins[index]);
  key["out"] = ease_list_json(outs[index]);
  key["hold_out"] = static_cast<bool>(holds[index]);
  key["cont"] = cont;
  return key;
}

std::optional<Json> build_plan_track(double fps, const Json* keys, double frame_offset, const PlanValueMapper& mapper) {
  if (keys == nullptr || !keys->is_array() || keys->empty()) return std::nullopt;
  std::vector<PlanKeyInput> accepted;
  accepted.reserve(keys->size());
  for (const Json& key : *keys) {
    const auto frame = read_number_field(key, "frame");
    const Json* value = member_of(key, "value");
    if (!frame || value == nullptr) return std::nullopt;
    auto mapped = mapper(*value);
    if (!mapped) return std::nullopt;
    accepted.push_back({*frame + frame_offset, std::move(*mapped), &key});
  }
  if (accepted.size() == 1) return static_track(accepted.front().values);

  const std::size_t n = accepted.size();
  const std::size_t dims = accepted.front().values.size();
  std::vector<std::vector<EasePair>> ins(n, std::vector<EasePair>(dims));
  std::vector<std::vector<EasePair>> outs(n, std::vector<EasePair>(dims));
  std::vector<bool> holds(n, false);
  for (std::size_t j = 1; j < n; ++j) {
    if (read_easing_kind(*accepted[j].payload_key)) {
      holds[j - 1] = true;
      continue;
    }
    const EaseHandles handles = read_ease_handles(*accepted[j].payload_key);
    const double dt = (accepted[j].frame - accepted[j - 1].frame) / fps;
    for (std::size_t d = 0; d < dims; ++d) {
      const auto component = [d](const PlanKeyInput& k) { return d < k.values.size() ? k.values[d] : 0.0; };
      const double slope = dt > 0 ? (component(accepted[j]) - component(accepted[j - 1])) / dt : 0.0;
      const auto [out, in] = segment_ease_pairs(handles, slope);
      outs[j - 1][d] = out;
      ins[j][d] = in;
    }
  }
  Json written = Json::array();
  for (std::size_t i = 0; i < n; ++i) written.push_back(build_plan_key(i, accepted, dims, holds, ins, outs));
  return Json{{"keys", std::move(written)}};
}

std::optional<Json> build_plan_track(double fps, const Json& keys, double frame_offset, const PlanValueMapper& mapper) {
  return build_plan_track(fps, &keys, frame_offset, mapper);
}

Json static_track(const std::vector<double>& values) { return Json{{"value", plan_numbers(values)}}; }

Json unwrap_static_track(Json track) {
  if (!track.is_object() || track.contains("keys")) return track;
  const Json* value = member_of(track, "value");
  if (value == nullptr || !value->is_array() || value->size() != 1) return track;
  return Json((*value)[0]);
}

std::vector<SampleKey> collect_sample_keys(const Json& keys) {
  std::vector<SampleKey> out;
  if (!keys.is_array()) return out;
  for (const Json& key : keys) {
    const auto frame = read_number_field(key, "frame");
    const auto value = read_number_field(key, "value");
    if (frame && value) out.push_back({*frame, *value, &key});
  }
  return out;
}

std::optional<double> sample_keys_at(const Json* keys, double frame) {
  if (keys == nullptr || std::isnan(frame)) return std::nullopt;
  auto samples = collect_sample_keys(*keys);
  if (samples.empty()) return std::nullopt;
  std::stable_sort(samples.begin(), samples.end(),
                   [](const SampleKey& a, const SampleKey& b) { return std::strong_order(a.frame, b.frame) < 0; });
  if (frame <= samples.front().frame) return samples.front().value;
  if (frame >= samples.back().frame) return samples.back().value;
  std::size_t i = 1;
  while (i < samples.size() && samples[i].frame < frame) ++i;
  const SampleKey& a = samples[i - 1];
  const SampleKey& b = samples[i];
  // A hold steps at the later key's own frame, which shows the later value.
  if (read_easing_kind(*b.key)) return frame < b.frame ? a.value : b.value;
  const double progress = (frame - a.frame) / (b.frame - a.frame);
  return a.value + (b.value - a.value) * engine::eval_cubic_bezier(progress, read_ease_handles(*b.key));
}

std::optional<double> sample_keys_at(const Json& keys, double frame) { return sample_keys_at(&keys, frame); }

}  // namespace lt::ae
