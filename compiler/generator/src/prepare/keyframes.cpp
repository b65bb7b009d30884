#include "lt/fusion/keyframes.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "lt/fusion/number_format.hpp"

namespace lt::fusion {
namespace {

constexpr double kThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;

double key_number(const Json& key, const char* member) { return json_number_or(key, member, 0.0); }

Json point_json(HandlePoint point) {
  const auto coordinate = [](double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); };
  return Json::array({coordinate(point.x), coordinate(point.y)});
}

std::optional<HandlePoint> read_point(const Json& key, const char* member) {
  if (!key.contains(member)) return std::nullopt;
  const Json& point = key[member];
  if (!point.is_array() || point.size() < 2 || !point[0].is_number() || !point[1].is_number()) return std::nullopt;
  return HandlePoint{point[0].get<double>(), point[1].get<double>()};
}

void set_member(Json& object, const char* member, Json value) {
  if (object.is_null()) object = Json::object();
  if (object.is_object()) object[member] = std::move(value);
}

Json with_value(const Json& keys, const char* member, const std::function<double(double)>& map) {
  if (!keys.is_array()) return keys;
  Json out = Json::array();
  for (const auto& key : keys) {
    if (!key.is_object()) {
      out.push_back(key);
      continue;
    }
    Json copy = key;
    const double result = map(key_number(key, member));
    copy[member] = std::isfinite(result) ? Json(result) : Json(nullptr);
    out.push_back(std::move(copy));
  }
  return out;
}

}  // namespace

double json_number_or(const Json& object, const char* member, double fallback) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(member);
  if (it == object.end() || !it->is_number()) return fallback;
  return it->get<double>();
}

std::optional<int64_t> json_whole_member(const Json& object, const char* member) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(member);
  if (it == object.end()) return std::nullopt;
  // An unsigned JSON number also reports itself as an integer; beyond int64 it must not wrap.
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(it->get<uint64_t>());
  }
  if (it->is_number_integer()) return it->get<int64_t>();
  return std::nullopt;
}

double round_to_six_decimals(double value) {
  if (!std::isfinite(value)) return value;
  const std::string text = fmt::format("{:.6f}", value);
  char* end = nullptr;
  const double back = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? value : back;
}

HandlePoint round_handle_point(HandlePoint point) {
  return {round_to_six_decimals(point.x), round_to_six_decimals(point.y)};
}

std::optional<std::pair<HandlePoint, HandlePoint>> compute_ease_handles(const std::optional<std::string>& easing,
                                                                        double frame_a, double value_a, double frame_b,
                                                                        double value_b,
                                                                        const std::vector<double>& handles) {
  const double df = frame_b - frame_a;
  if (!(df > 0.0)) return std::nullopt;
  const double dv = value_b - value_a;
  double x1 = kThird, y1 = kThird, x2 = kTwoThirds, y2 = kTwoThirds;
  if (handles.size() >= 4) {
    x1 = handles[0], y1 = handles[1], x2 = handles[2], y2 = handles[3];
  } else if (easing == "Ease in") {
    y1 = 0.0, y2 = kThird;
  } else if (easing == "Ease out") {
    y1 = kTwoThirds, y2 = 1.0;
  } else if (easing == "S-curve") {
    y1 = 0.0, y2 = 1.0;
  }
  x1 = std::clamp(x1, 0.0, 1.0);
  x2 = std::clamp(x2, 0.0, 1.0);
  const HandlePoint rh{frame_a + x1 * df, value_a + y1 * dv};
  const HandlePoint lh{frame_a + x2 * df, value_a + y2 * dv};
  return std::pair{round_handle_point(rh), round_handle_point(lh)};
}

Result<Json> prepare_keyframes(const Json& keys) {
  if (!keys.is_array()) return keys;
  Json sorted = keys;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Json& a, const Json& b) { return key_number(a, "frame") < key_number(b, "frame"); });
  std::set<double> seen;
  for (const auto& key : sorted) {
    const double frame = key_number(key, "frame");
    if (!seen.insert(frame).second)
      return failure(fmt::format("Two keyframes land on frame {}.", plain_decimal_text(frame)));
  }
  for (size_t i = 1; i < sorted.size(); ++i) {
    Json& a = sorted[i - 1];
    Json& b = sorted[i];
    std::optional<std::string> easing;
    if (b.is_object() && b.contains("easing") && b["easing"].is_string()) easing = b["easing"].get<std::string>();
    if (easing == "Hold") {
      set_member(b, "step_in", true);
      continue;
    }
    std::vector<double> handles;
    if (b.is_object() && b.contains("ease_handles") && b["ease_handles"].is_array()) {
      for (const auto& h : b["ease_handles"]) {
        if (h.is_number()) handles.push_back(h.get<double>());
      }
    }
    const auto points = compute_ease_handles(easing, key_number(a, "frame"), key_number(a, "value"),
                                             key_number(b, "frame"), key_number(b, "value"), handles);
    if (points) {
      set_member(a, "rh", point_json(points->first));
      set_member(b, "lh", point_json(points->second));
    }
  }
  for (auto& key : sorted) {
    if (!key.is_object()) continue;
    key.erase("easing");
    key.erase("ease_handles");
  }
  return sorted;
}

std::optional<PreparedKey> read_prepared_key(const Json& key) {
  if (!key.is_object()) return std::nullopt;
  const auto frame = key.find("frame");
  const auto value = key.find("value");
  if (frame == key.end() || value == key.end() || !frame->is_number() || !value->is_number()) return std::nullopt;
  PreparedKey out;
  out.frame = frame->get<double>();
  out.value = value->get<double>();
  out.lh = read_point(key, "lh");
  out.rh = read_point(key, "rh");
  out.step_in = key.contains("step_in") && key["step_in"] == Json(true);
  out.step_out = key.contains("step_out") && key["step_out"] == Json(true);
  return out;
}

std::vector<PreparedKey> collect_prepared_keys(const Json& keys) {
  std::vector<PreparedKey> out;
  if (!keys.is_array()) return out;
  for (const auto& key : keys) {
    if (auto prepared = read_prepared_key(key)) out.push_back(*prepared);
  }
  return out;
}

Json shift_key_frames(const Json& keys, double delta) {
  return with_value(keys, "frame", [delta](double f) { return f + delta; });
}

Json shift_value_keys(const Json& value, double delta) {
  return value.is_array() ? shift_key_frames(value, delta) : value;
}

Json scale_key_values(const Json& keys, double factor) {
  return with_value(keys, "value", [factor](double v) { return v * factor; });
}

Json scale_offset_key_values(const Json& keys, double scale, double offset) {
  return with_value(keys, "value", [scale, offset](double v) { return v * scale + offset; });
}

Json map_key_values(const Json& keys, const std::function<double(double)>& map) {
  return with_value(keys, "value", map);
}

Json colour_channel_keys(const Json& keys, size_t channel) {
  Json out = Json::array();
  if (!keys.is_array()) return out;
  for (const Json& key : keys) {
    if (!key.is_object()) {
      out.push_back(key);
      continue;
    }
    Json copy = key;
    const Json* value = find_member(key, "value");
    copy["value"] = value != nullptr && value->is_array() && value->size() > channel && (*value)[channel].is_number()
                        ? (*value)[channel].get<double>()
                        : 0.0;
    out.push_back(std::move(copy));
  }
  return out;
}

}  // namespace lt::fusion
