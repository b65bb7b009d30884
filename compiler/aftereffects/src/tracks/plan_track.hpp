#pragma once
// Plan tracks: a static {"value"} or keyed {"keys"} value in After Effects' units, with the
// editor's easing turned into After Effects ease pairs [speed, influence].
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/units/json.hpp"

namespace lt::ae {

using EaseHandles = engine::EaseCurve;

// [speed in units per second, influence in percent].
struct EasePair {
  double speed = 0.0;
  double influence = 100.0 / 6.0;
};

// One key's value in After Effects units, or none when the value cannot be mapped.
using PlanValueMapper = std::function<std::optional<std::vector<double>>(const Json& value)>;

// The handles of the segment that ends at `key`: "ease_handles" (four numbers), else
// "customEase", else the easing name, else linear.
[[nodiscard]] EaseHandles read_ease_handles(const Json& key);
// Whether the segment ending at `key` holds: its easing is "Hold" in any letter case.
[[nodiscard]] bool read_easing_kind(const Json& key);

// The ease pairs of one segment whose mean speed is `slope` (units per second).
[[nodiscard]] std::pair<EasePair, EasePair> segment_ease_pairs(const EaseHandles& handles, double slope);

[[nodiscard]] Json ease_list_json(const std::vector<EasePair>& pairs);

// Everything the key writer needs about one key of a keyed track.
struct PlanKeyInput {
  double frame = 0.0;
  std::vector<double> values;
  const Json* payload_key = nullptr;
};

// Writes key `index` of `keys`: {"f", "v", "in", "out", "hold_out", "cont"}.
[[nodiscard]] Json build_plan_key(std::size_t index, const std::vector<PlanKeyInput>& keys, std::size_t dims,
                                  const std::vector<bool>& holds, const std::vector<std::vector<EasePair>>& ins,
                                  const std::vector<std::vector<EasePair>>& outs);

// A payload key list as a plan track; none when the list is unusable or one key fails.
[[nodiscard]] std::optional<Json> build_plan_track(double fps, const Json* keys, double frame_offset,
                                                   const PlanValueMapper& mapper);
[[nodiscard]] std::optional<Json> build_plan_track(double fps, const Json& keys, double frame_offset,
                                                   const PlanValueMapper& mapper);

// A static track of the given numbers.
[[nodiscard]] Json static_track(const std::vector<double>& values);

// A one-component static track as its bare value; any other track unchanged.
[[nodiscard]] Json unwrap_static_track(Json track);

struct SampleKey {
  double frame = 0.0;
  double value = 0.0;
  const Json* key = nullptr;
};

// The keys with a numeric frame and a numeric value, in list order.
[[nodiscard]] std::vector<SampleKey> collect_sample_keys(const Json& keys);
// The list's value at `frame` (eased by the later key; a hold keeps the earlier value).
[[nodiscard]] std::optional<double> sample_keys_at(const Json* keys, double frame);
[[nodiscard]] std::optional<double> sample_keys_at(const Json& keys, double frame);

// The member of an object, or nullptr.
[[nodiscard]] const Json* member_of(const Json& object, std::string_view name);

}  // namespace lt::ae
