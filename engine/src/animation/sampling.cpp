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

// The index i of the first segment [keys[i], keys[i + 1]] holding f, for f strictly inside the
// list's frame range; the first segment when none does (only an unsorted list has none). Binary
// search finds the first match only when the frames never decrease, so it serves lists known to
// be in order; any other list is walked from the start.
template <class Key>
std::size_t find_segment(std::span<const Key> keys, double f, KeyOrder order) {
  if (order == KeyOrder::ascending) {
    auto later = std::lower_bound(keys.begin() + 1, keys.end(), f,
                                  [](const Key& key, double frame) { return key_frame(key) < frame; });
    if (later != keys.end()) return static_cast<std::size_t>(later - keys.begin()) - 1;
  }
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    if (key_frame(keys[i]) <= f && f <= key_frame(keys[i + 1])) return i;
  }
  return 0;
}

template <class Key>
KeyOrder order_of(std::span<const Key> keys) {
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Written so that a frame that is not a number breaks the order.
    if (!(key_frame(keys[i - 1]) <= key_frame(keys[i]))) return KeyOrder::unknown;
  }
  return KeyOrder::ascending;
}

// What a segment reads of its two keys, gathered in one pass over a JSON key's members.
struct SegmentEnd {
  double frame = 0.0;
  const Json* value = nullptr;
  bool hold = false;
  EaseCurve ease;
  std::optional<Vec2> spatial_in;
  std::optional<Vec2> spatial_out;
  bool uniform = false;
  double aspect = 1.0;
};

SegmentEnd segment_end(const Json& key) {
  const Json* members[8] = {};
  static constexpr std::string_view kNames[8] = {"frame",     "value",      "easing",         "customEase",
                                                 "spatialIn", "spatialOut", "spatialUniform", "spatialAspect"};
  if (key.is_object()) {
    for (const auto& [name, member] : key.items()) {
      for (std::size_t m = 0; m < 8; ++m) {
        if (!members[m] && name == kNames[m]) {
          members[m] = &member;
          break;
        }
      }
    }
  }
  SegmentEnd end;
  end.frame = detail::number_or(members[0], 0.0);
  end.value = members[1] ? members[1] : &detail::null_json();
  end.hold = detail::text_equals(members[2], "Hold");
  if (members[3] && members[3]->is_array() && members[3]->size() == 4 &&
      std::all_of(members[3]->begin(), members[3]->end(), [](const Json& c) { return c.is_number(); })) {
    const Json& c = *members[3];
    end.ease = {c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c[3].get<double>()};
  } else if (members[2] && members[2]->is_string()) {
    end.ease = named_ease_curve(members[2]->get_ref<const std::string&>());
  }
  end.spatial_in = detail::handle_of(members[4]);
  end.spatial_out = detail::handle_of(members[5]);
  end.uniform = detail::is_true(members[6]);
  end.aspect = detail::aspect_or_one(members[7]);
  return end;
}

SegmentEnd segment_end(const Keyframe& key) {
  SegmentEnd end;
  end.frame = detail::key_frame(key);
  end.value = &key.value;
  end.hold = detail::key_is_hold(key);
  end.ease = detail::key_ease(key);
  end.spatial_in = detail::key_spatial_in(key);
  end.spatial_out = detail::key_spatial_out(key);
  end.uniform = key.spatial_uniform;
  end.aspect = detail::key_aspect(key);
  return end;
}

template <class Key>
std::optional<Json> evaluate_keys(std::span<const Key> keys, double f, ScalarHint scalar, KeyOrder order) {
  if (keys.empty()) return std::nullopt;
  // A NaN frame is no defined input; it reads as the start.
  if (std::isnan(f) || f <= key_frame(keys.front())) return key_value(keys.front());
  if (f >= key_frame(keys.back())) return key_value(keys.back());

  std::size_t i = find_segment(keys, f, order);
  SegmentEnd a = segment_end(keys[i]);
  SegmentEnd b = segment_end(keys[i + 1]);
  // At the later key's own frame a blended segment is still computed (e = 1), so numbers come out
  // as floats and may differ from the stored value in the last bit.
  bool at_later_key = f >= b.frame;
  if (b.hold) return at_later_key ? *b.value : *a.value;

  double span = b.frame - a.frame;
  double t = span > 0.0 ? (f - a.frame) / span : 0.0;
  double e = eval_cubic_bezier(t, b.ease);

  if (auto curve = detail::curve_from_handles(a.spatial_out, b.spatial_in, *a.value, *b.value)) {
    Vec2 p = detail::spatial_point(*curve, b.uniform, b.aspect, e);
    return Json::array({number_json(p.x), number_json(p.y)});
  }
  return blend_values(*a.value, *b.value, e, scalar, at_later_key);
}

}  // namespace

KeyOrder key_order(std::span<const Json> keys) { return order_of(keys); }
KeyOrder key_order(const Json& keys) { return order_of(elements_of(keys)); }
KeyOrder key_order(std::span<const Keyframe> keys) { return order_of(keys); }

std::optional<Json> evaluate_property_at(std::span<const Json> keys, double frame, ScalarHint scalar, KeyOrder order) {
  return evaluate_keys(keys, frame, scalar, order);
}

std::optional<Json> evaluate_property_at(const Json& keys, double frame, ScalarHint scalar, KeyOrder order) {
  return evaluate_keys(elements_of(keys), frame, scalar, order);
}

std::optional<Json> sample_keyframes_at(std::span<const Keyframe> keys, double frame, ScalarHint scalar,
                                        KeyOrder order) {
  return evaluate_keys(keys, frame, scalar, order);
}

Json latest_keyframe_value(std::span<const Keyframe> keys) {
  const Keyframe* latest = nullptr;
  for (const Keyframe& key : keys) {
    if (!latest || key.frame >= latest->frame) latest = &key;
  }
  return latest ? latest->value : Json();
}

bool json_values_match(const Json& a, const Json& b, double tolerance) {
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!json_values_match(a[i], b[i], tolerance)) return false;
    }
    return true;
  }
  return a == b;
}

std::optional<Json> prevailing_value(std::span<const Keyframe> keys, const std::optional<Json>& static_value,
                                     double first, double last, double tolerance) {
  if (keys.empty()) return static_value;
  double from = std::floor(first);
  double to = std::ceil(last);
  // A span beyond any real clip (or not a number) is not walked frame by frame.
  constexpr double kMostFramesWalked = 1e6;
  if (!(from < to) || !std::isfinite(from) || !std::isfinite(to) || to - from > kMostFramesWalked) {
    return latest_keyframe_value(keys);
  }
  std::optional<Json> best;
  long best_length = 0;
  std::optional<Json> run;
  long run_length = 0;
  const KeyOrder order = key_order(keys);
  // Counted in whole steps: beyond 2^53 adding 1 to a frame no longer moves it.
  const auto steps = static_cast<long>(to - from);
  for (long step = 0; step <= steps; ++step) {
    const double f = from + static_cast<double>(step);
    std::optional<Json> sample = sample_keyframes_at(keys, f, ScalarHint::unset, order);
    const bool same = run && sample ? json_values_match(*run, *sample, tolerance) : run == sample;
    if (run_length > 0 && same) {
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
