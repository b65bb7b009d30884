#include "lt/engine/animation/sampling.hpp"

#include <algorithm>
#include <cmath>

#include "animation/key_access.hpp"
#include "animation/spatial_span.hpp"
#include "lt/engine/animation/value_blend.hpp"

namespace lt::engine {
namespace {

using detail::key_frame;
using detail::key_value;

bool is_stop_list(const Json& value) { return value.is_array() && !value.empty() && value[0].is_object(); }

bool is_number_list(const Json& value) {
  return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_number(); });
}

std::span<const Json> elements_of(const Json& value) {
  if (!value.is_array()) return {};
  const auto& array = value.get_ref<const Json::array_t&>();
  return {array.data(), array.size()};
}

// Blends the values of the keys around a segment at eased progress e. A value that cannot be
// blended (text, a flag, an enumeration, paint "none") holds the earlier key's value between the
// keys rather than turning into a number.
Json blend_values(const Json& a, const Json& b, double e, ScalarHint scalar, bool at_later_key) {
  if (is_stop_list(a) || is_stop_list(b)) {
    auto stops_a = elements_of(a);
    auto stops_b = elements_of(b);
    if (stops_a.size() != stops_b.size()) return a;
    return interpolate_stop_list(stops_a, stops_b, e);
  }
  const Json& held = at_later_key ? b : a;
  if (scalar == ScalarHint::yes || (scalar == ScalarHint::unset && !a.is_array())) {
    if (!a.is_number() || !b.is_number()) return held;
    double from = a.get<double>();
    return number_json((b.get<double>() - from) * e + from);
  }
  if (!is_number_list(a) || !is_number_list(b)) return held;
  std::size_t na = a.size();
  std::size_t nb = b.size();
  std::size_t count = na;
  bool alpha_rule = false;
  if (na == 3 && nb == 4) {
    count = 4;
    alpha_rule = true;
  } else if (na == 4) {
    alpha_rule = nb == 3;
  }
  return interpolate_number_list(elements_of(a), elements_of(b), count, alpha_rule, e);
}

// The index i of the segment [keys[i], keys[i + 1]] holding f, for f strictly inside the list's
// frame range. Binary search serves sorted lists; an unsorted list falls back to the first
// matching segment by scan, then to the first segment.
template <class Key>
std::size_t find_segment(std::span<const Key> keys, double f) {
  auto later = std::lower_bound(keys.begin() + 1, keys.end(), f,
                                [](const Key& key, double frame) { return key_frame(key) < frame; });
  if (later != keys.end()) {
    auto i = static_cast<std::size_t>(later - keys.begin()) - 1;
    if (key_frame(keys[i]) <= f && f <= key_frame(keys[i + 1])) return i;
  }
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    if (key_frame(keys[i]) <= f && f <= key_frame(keys[i + 1])) return i;
  }
  return 0;
}

template <class Key>
std::optional<Json> evaluate_keys(std::span<const Key> keys, double f, ScalarHint scalar) {
  if (keys.empty()) return std::nullopt;
  // A NaN frame is no defined input; it reads as the start.
  if (std::isnan(f) || f <= key_frame(keys.front())) return key_value(keys.front());
  if (f >= key_frame(keys.back())) return key_value(keys.back());

  std::size_t i = find_segment(keys, f);
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  double frame_b = key_frame(b);
  bool at_later_key = f >= frame_b;
  if (detail::key_is_hold(b)) return at_later_key ? key_value(b) : key_value(a);

  double frame_a = key_frame(a);
  double span = frame_b - frame_a;
  double t = span > 0.0 ? (f - frame_a) / span : 0.0;
  double e = eval_cubic_bezier(t, detail::key_ease(b));

  if (auto curve = detail::key_span_curve(a, b)) {
    Vec2 p = detail::spatial_point(*curve, detail::key_uniform(b), detail::key_aspect(b), e);
    return Json::array({number_json(p.x), number_json(p.y)});
  }
  return blend_values(key_value(a), key_value(b), e, scalar, at_later_key);
}

}  // namespace

std::optional<Json> evaluate_property_at(std::span<const Json> keys, double frame, ScalarHint scalar) {
  return evaluate_keys(keys, frame, scalar);
}

std::optional<Json> evaluate_property_at(const Json& keys, double frame, ScalarHint scalar) {
  return evaluate_keys(elements_of(keys), frame, scalar);
}

std::optional<Json> sample_keyframes_at(std::span<const Keyframe> keys, double frame, ScalarHint scalar) {
  return evaluate_keys(keys, frame, scalar);
}

Json latest_keyframe_value(std::span<const Keyframe> keys) {
  const Keyframe* latest = nullptr;
  for (const Keyframe& key : keys) {
    if (!latest || key.frame >= latest->frame) latest = &key;
  }
  return latest ? latest->value : Json();
}

std::optional<Json> prevailing_value(std::span<const Keyframe> keys, const std::optional<Json>& static_value,
                                     double first, double last) {
  if (keys.empty()) return static_value;
  double from = std::floor(first);
  double to = std::ceil(last);
  // A span beyond any real clip (or not a number) is not walked frame by frame.
  constexpr double kMostFramesWalked = 1e7;
  if (!(from < to) || !std::isfinite(from) || !std::isfinite(to) || to - from > kMostFramesWalked) {
    return latest_keyframe_value(keys);
  }
  std::optional<Json> best;
  long best_length = 0;
  std::optional<Json> run;
  long run_length = 0;
  for (double f = from; f <= to; f += 1.0) {
    std::optional<Json> sample = sample_keyframes_at(keys, f);
    if (run && sample == run) {
      ++run_length;
    } else {
      run = std::move(sample);
      run_length = 1;
    }
    if (run_length >= best_length) {
      best = run;
      best_length = run_length;
    }
  }
  if (best_length > 1) return best;
  return latest_keyframe_value(keys);
}

}  // namespace lt::engine
