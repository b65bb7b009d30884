#include "lt/units/stored/property_values.hpp"

#include <algorithm>
#include <cmath>

#include "lt/units/stored/exact_numbers.hpp"
#include "lt/units/stored/value_conversions.hpp"

namespace lt::units {
namespace {

using K = ConversionKind;

const std::vector<std::string_view> kPropertyOrder{"keyframes", "static"};
const std::vector<std::string_view> kKeyframeOrder{"frame", "value", "easing", "customEase", "leaveEase"};

std::optional<Json> encode_colour(const Json& value, bool exact) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
  std::array<double, 3> encoded{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const double c = value[i].get<double>();
    if (!(c >= 0.0 && c <= 1.0)) return std::nullopt;
    const auto e = exact_bt709_encode(exact, c);
    if (!e) return std::nullopt;
    encoded[i] = *e;
  }
  std::optional<double> alpha;
  if (value.size() == 4) {
    if (!value[3].is_number()) return std::nullopt;
    alpha = value[3].get<double>();
  }
  auto text = colour_text(encoded[0], encoded[1], encoded[2], alpha ? &*alpha : nullptr);
  if (!text) return std::nullopt;
  return Json(std::move(*text));
}

std::optional<Json> decode_colour(const Json& stored) {
  if (!stored.is_string()) return std::nullopt;
  const auto colour = read_colour_text(stored.get_ref<const std::string&>());
  if (!colour) return std::nullopt;
  Json out = Json::array({json_number_of(bt709_decode(colour->r)), json_number_of(bt709_decode(colour->g)),
                          json_number_of(bt709_decode(colour->b))});
  if (colour->alpha) out.push_back(json_number_of(*colour->alpha));
  return out;
}

double negate_angle(double x) { return x == 0.0 ? 0.0 : -x; }

// The stored ease text of a keyframe's easing, and the name that text does not carry.
struct EaseChoice {
  std::string text;
  std::optional<std::string> name;
};

std::optional<EaseChoice> ease_choice(const Json& keyframe) {
  const auto easing_at = keyframe.find("easing");
  const std::string easing = (easing_at != keyframe.end() && easing_at->is_string()) ? easing_at->get<std::string>() : "Linear";
  const auto custom_at = keyframe.find("customEase");
  if (custom_at != keyframe.end()) {
    const Json& custom = *custom_at;
    const bool four_numbers = custom.is_array() && custom.size() == 4 &&
                              std::all_of(custom.begin(), custom.end(), [](const Json& n) { return n.is_number(); });
    if (easing != "Custom" || !four_numbers) return std::nullopt;
    auto text = cubic_bezier_text(custom[0].get<double>(), custom[1].get<double>(), custom[2].get<double>(), custom[3].get<double>());
    if (!text) return std::nullopt;
    return EaseChoice{std::move(*text), std::nullopt};
  }
  if (easing == "Hold") return EaseChoice{"hold", std::nullopt};
  if (easing == "Linear") return EaseChoice{"linear", std::nullopt};
  constexpr double third = 1.0 / 3.0;
  constexpr double two_thirds = 2.0 / 3.0;
  std::optional<std::string> curve;
  if (easing == "Ease in") curve = cubic_bezier_text(third, 0.0, two_thirds, third);
  else if (easing == "Ease out") curve = cubic_bezier_text(third, two_thirds, two_thirds, 1.0);
  else if (easing == "S-curve") curve = cubic_bezier_text(third, 0.0, two_thirds, 1.0);
  if (curve) return EaseChoice{std::move(*curve), easing};
  return EaseChoice{"linear", easing};
}

bool only_members(const Json& object, const std::vector<std::string_view>& allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return false;
  }
  return true;
}

bool collect_numbers_at(const Json& value, std::vector<const Json*>& numbers, int depth) {
  if (value.is_number()) {
    numbers.push_back(&value);
    return true;
  }
  if (!value.is_structured()) return true;
  if (depth >= kMaxJsonDepth) return false;
  for (const auto& element : value) {
    if (!collect_numbers_at(element, numbers, depth + 1)) return false;
  }
  return true;
}

}  // namespace

std::optional<Json> encode_param_value(ConversionKind kind, const Json& value, const StoredValueContext& context) {
  switch (kind) {
    case K::Copy: return value;
    case K::Length: {
      if (!value.is_number()) return std::nullopt;
      const auto s = exact_multiply(context.exact, value.get<double>(), context.width);
      if (!s) return std::nullopt;
      return Json(*s);
    }
    case K::Point: {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
      const auto x = exact_multiply(context.exact, value[0].get<double>(), context.width);
      if (!x) return std::nullopt;
      const auto y = exact_flip_multiply(context.exact, value[1].get<double>(), context.height);
      if (!y) return std::nullopt;
      return Json::array({*x, *y});
    }
    case K::Angle: {
      if (!value.is_number()) return std::nullopt;
      const auto s = exact_convert(context.exact, value.get<double>(), negate_angle, negate_angle);
      if (!s) return std::nullopt;
      return Json(*s);
    }
    case K::Colour: return encode_colour(value, context.exact);
    default: return value_to_stored(kind, value, context);
  }
}

std::optional<Json> decode_param_value(ConversionKind kind, const Json& stored, const StoredValueContext& context) {
  switch (kind) {
    case K::Copy: return stored;
    case K::Length:
      if (!stored.is_number()) return std::nullopt;
      return json_number_of(stored.get<double>() / context.width);
    case K::Point:
      if (!stored.is_array() || stored.size() != 2 || !stored[0].is_number() || !stored[1].is_number()) return std::nullopt;
      return Json::array({json_number_of(stored[0].get<double>() / context.width),
                          json_number_of(1.0 - stored[1].get<double>() / context.height)});
    case K::Angle:
      if (!stored.is_number()) return std::nullopt;
      return Json(negate_angle(stored.get<double>()));
    case K::Colour: return decode_colour(stored);
    default: return value_from_stored(kind, stored, context);
  }
}

std::optional<Json> store_property_value(const Json& property, ConversionKind kind, const StoredValueContext& context) {
  if (!property.is_object() || !only_members(property, kPropertyOrder)) return std::nullopt;
  const auto static_at = property.find("static");
  if (static_at == property.end()) return std::nullopt;
  auto value = encode_param_value(kind, *static_at, context);
  if (!value) return std::nullopt;
  const auto keyframes_at = property.find("keyframes");
  if (keyframes_at == property.end() || !keyframes_at->is_array()) return std::nullopt;

  Json stored = Json::object();
  stored["value"] = std::move(*value);
  if (auto order = member_order_note(property, kPropertyOrder)) stored["x-order"] = std::move(*order);
  const Json& keyframes = *keyframes_at;
  if (keyframes.empty()) return stored;

  Json keys = Json::array();
  std::vector<EaseChoice> eases;
  eases.reserve(keyframes.size());
  for (const auto& keyframe : keyframes) {
    if (!keyframe.is_object() || !only_members(keyframe, kKeyframeOrder)) return std::nullopt;
    const auto leave = keyframe.find("leaveEase");
    if (leave != keyframe.end() && !leave->is_string()) return std::nullopt;
    const auto frame = keyframe.find("frame");
    if (frame == keyframe.end() || !frame->is_number()) return std::nullopt;
    const auto key_value = keyframe.find("value");
    if (key_value == keyframe.end()) return std::nullopt;
    auto encoded = encode_param_value(kind, *key_value, context);
    if (!encoded) return std::nullopt;
    auto ease = ease_choice(keyframe);
    if (!ease) return std::nullopt;
    eases.push_back(std::move(*ease));

    Json key = Json::object();
    key["at"] = *frame;
    key["value"] = std::move(*encoded);
    if (leave != keyframe.end()) key["x-leave"] = *leave;
    if (auto order = member_order_note(keyframe, kKeyframeOrder)) key["x-order"] = std::move(*order);
    keys.push_back(std::move(key));
  }
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    keys[i]["ease"] = eases[i + 1].text;
    if (eases[i + 1].name) keys[i]["x-ease"] = *eases[i + 1].name;
  }
  stored["keys"] = std::move(keys);
  Json arrive = Json::object();
  arrive["ease"] = eases.front().text;
  arrive["x-ease"] = eases.front().name ? Json(*eases.front().name) : Json(nullptr);
  stored["x-arrive"] = std::move(arrive);
  return stored;
}

std::optional<Json> read_stored_property(const Json& stored, ConversionKind kind, const StoredValueContext& context) {
  if (!stored.is_object()) return std::nullopt;
  const auto value_at = stored.find("value");
  if (value_at == stored.end()) return std::nullopt;
  auto static_value = decode_param_value(kind, *value_at, context);
  if (!static_value) return std::nullopt;

  Json keyframes = Json::array();
  const auto keys_at = stored.find("keys");
  if (keys_at != stored.end()) {
    if (!keys_at->is_array()) return std::nullopt;
    const auto arrive = stored.find("x-arrive");
    if (arrive == stored.end() || !arrive->is_object()) return std::nullopt;
    const Json* ease_source = &*arrive;
    for (const auto& key : *keys_at) {
      if (!key.is_object()) return std::nullopt;
      const auto at = key.find("at");
      const auto key_value = key.find("value");
      if (at == key.end() || key_value == key.end()) return std::nullopt;
      Json keyframe = Json::object();
      keyframe["frame"] = *at;
      auto decoded = decode_param_value(kind, *key_value, context);
      if (!decoded) return std::nullopt;
      keyframe["value"] = std::move(*decoded);
      const auto ease = ease_source->find("ease");
      if (ease == ease_source->end() || !ease->is_string()) return std::nullopt;
      const auto name_at = ease_source->find("x-ease");
      const std::string* name = (name_at != ease_source->end() && name_at->is_string()) ? &name_at->get_ref<const std::string&>() : nullptr;
      if (!ease_from_stored(ease->get_ref<const std::string&>(), name, keyframe)) return std::nullopt;
      if (const auto leave = key.find("x-leave"); leave != key.end()) keyframe["leaveEase"] = *leave;
      if (const auto order = key.find("x-order"); order != key.end()) keyframe = reorder_members(std::move(keyframe), *order);
      keyframes.push_back(std::move(keyframe));
      ease_source = &key;
    }
  }
  Json property = Json::object();
  property["keyframes"] = std::move(keyframes);
  property["static"] = std::move(*static_value);
  if (const auto order = stored.find("x-order"); order != stored.end()) property = reorder_members(std::move(property), *order);
  return property;
}

bool ease_from_stored(std::string_view ease, const std::string* name, Json& keyframe) {
  if (name) {
    keyframe["easing"] = *name;
    return true;
  }
  if (ease == "hold") {
    keyframe["easing"] = "Hold";
    return true;
  }
  if (ease == "linear") {
    keyframe["easing"] = "Linear";
    return true;
  }
  const auto handles = read_cubic_bezier_text(ease);
  if (!handles) return false;
  keyframe["easing"] = "Custom";
  keyframe["customEase"] = Json::array({(*handles)[0], (*handles)[1], (*handles)[2], (*handles)[3]});
  return true;
}

std::optional<Json> member_order_note(const Json& object, const std::vector<std::string_view>& canonical) {
  if (!object.is_object()) return std::nullopt;
  std::vector<std::string_view> expected;
  for (const auto name : canonical) {
    if (object.contains(name)) expected.push_back(name);
  }
  bool same = expected.size() == object.size();
  if (same) {
    auto member = object.begin();
    for (const auto name : expected) {
      if (member.key() != name) {
        same = false;
        break;
      }
      ++member;
    }
  }
  if (same) return std::nullopt;
  return member_names(object);
}

std::optional<std::string> cubic_bezier_text(double x1, double y1, double x2, double y2) {
  std::string text = "cubic-bezier(";
  const std::array<double, 4> numbers{x1, y1, x2, y2};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const auto number = plain_number_text(numbers[i]);
    if (!number) return std::nullopt;
    if (i > 0) text += ", ";
    text += *number;
  }
  text += ')';
  return text;
}

std::optional<std::array<double, 4>> read_cubic_bezier_text(std::string_view text) {
  constexpr std::string_view prefix = "cubic-bezier(";
  if (text.size() < 14 || !text.starts_with(prefix) || text.back() != ')') return std::nullopt;
  const std::string_view inner = text.substr(prefix.size(), text.size() - prefix.size() - 1);
  std::array<double, 4> numbers{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = inner.find(", ", start);
    const auto piece = inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const auto number = read_number_text(piece);
    if (!number || count == numbers.size()) return std::nullopt;
    numbers[count++] = *number;
    if (comma == std::string_view::npos) break;
    start = comma + 2;
  }
  if (count != numbers.size()) return std::nullopt;
  return numbers;
}

std::optional<std::string> alpha_suffix_text(double a) {
  auto number = plain_number_text(a);
  if (!number) return std::nullopt;
  return " / " + *number;
}

bool collect_value_numbers(const Json& value, std::vector<const Json*>& numbers) {
  return collect_numbers_at(value, numbers, 0);
}

}  // namespace lt::units
