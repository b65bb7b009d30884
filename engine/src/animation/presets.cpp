#include "lt/engine/animation/presets.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "animation/key_access.hpp"
#include "animation/text_numbers.hpp"

namespace lt::engine {
namespace {

using detail::find_member;

EaseCurve clamp_preset_ease(EaseCurve c) {
  return {std::clamp(c.x1, 0.0, 1.0), std::clamp(c.y1, -1.5, 2.5), std::clamp(c.x2, 0.0, 1.0),
          std::clamp(c.y2, -1.5, 2.5)};
}

std::optional<std::string> trimmed_text(const Json* member) {
  if (!member || !member->is_string()) return std::nullopt;
  std::string_view text = detail::trim_ascii(member->get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

std::optional<PresetTrack> parse_track(const Json& track) {
  auto property = trimmed_text(find_member(track, "property"));
  if (!property) return std::nullopt;
  KeyEasing track_easing = read_key_easing(track, KeyEasing{});
  PresetTrack parsed;
  parsed.property = *property;

  const Json* keys = find_member(track, "keys");
  if (keys && keys->is_array()) {
    for (const Json& key : *keys) {
      const Json* at = find_member(key, "at");
      const Json* value = find_member(key, "value");
      if (!at || !at->is_number() || !value) continue;
      double position = at->get<double>();
      if (!(position >= 0.0 && position <= 1.0)) continue;
      parsed.keys.push_back({read_key_easing(key, track_easing), *value, position});
    }
    std::stable_sort(parsed.keys.begin(), parsed.keys.end(),
                     [](const PresetKey& a, const PresetKey& b) { return a.at < b.at; });
    auto duplicate = std::unique(parsed.keys.begin(), parsed.keys.end(),
                                 [](const PresetKey& a, const PresetKey& b) { return a.at == b.at; });
    parsed.keys.erase(duplicate, parsed.keys.end());
    if (parsed.keys.size() < 2 || parsed.keys.front().at != 0.0 || parsed.keys.back().at != 1.0) return std::nullopt;
  } else {
    const Json* from = find_member(track, "from");
    const Json* to = find_member(track, "to");
    if (!from || !to) return std::nullopt;
    parsed.keys.push_back({track_easing, *from, 0.0});
    parsed.keys.push_back({KeyEasing{}, *to, 1.0});
  }

  const Json* relative = find_member(track, "relative");
  if (detail::text_equals(relative, "add")) {
    parsed.relative = RelativeMode::add;
  } else if (detail::text_equals(relative, "mul")) {
    parsed.relative = RelativeMode::multiply;
  } else if (detail::text_equals(relative, "none")) {
    parsed.relative = RelativeMode::none;
  } else {
    parsed.relative = default_relative_mode(parsed.property);
  }
  return parsed;
}

double combine_numbers(double current, double key, RelativeMode mode) {
  return mode == RelativeMode::add ? current + key : current * key;
}

}  // namespace

std::optional<EaseCurve> parse_cubic_bezier_text(std::string_view text) {
  text = detail::trim_ascii(text);
  constexpr std::string_view kOpening = "cubic-bezier(";
  if (text.size() < 14 || !text.starts_with(kOpening) || !text.ends_with(')')) return std::nullopt;
  std::string_view inside = text.substr(kOpening.size(), text.size() - kOpening.size() - 1);
  std::vector<double> numbers;
  while (true) {
    std::size_t comma = inside.find(',');
    auto number = detail::parse_decimal(detail::trim_ascii(inside.substr(0, comma)));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string_view::npos || numbers.size() > 4) break;
    inside.remove_prefix(comma + 1);
  }
  if (numbers.size() != 4) return std::nullopt;
  return clamp_preset_ease({numbers[0], numbers[1], numbers[2], numbers[3]});
}

KeyEasing read_key_easing(const Json& object, const KeyEasing& fallback) {
  if (const Json* custom = find_member(object, "customEase"); custom && custom->is_array() && custom->size() == 4) {
    const Json& c = *custom;
    bool usable = std::all_of(c.begin(), c.end(), [](const Json& e) { return e.is_number() && std::isfinite(e.get<double>()); });
    if (usable) {
      return {"Custom", clamp_preset_ease({c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c[3].get<double>()})};
    }
  }
  const Json* easing = find_member(object, "easing");
  if (!easing || !easing->is_string()) return fallback;
  const std::string& text = easing->get_ref<const std::string&>();
  if (auto curve = parse_cubic_bezier_text(text)) return {"Custom", *curve};
  return {text, std::nullopt};
}

RelativeMode default_relative_mode(std::string_view property) {
  for (std::string_view added : {"position", "rotation", "angle", "pivot", "center", "anchor"}) {
    if (property == added) return RelativeMode::add;
  }
  for (std::string_view multiplied : {"scale", "scaleX", "scaleY", "size", "opacity", "blend"}) {
    if (property == multiplied) return RelativeMode::multiply;
  }
  return RelativeMode::none;
}

std::optional<AnimationPreset> parse_animation_preset(const Json& preset) {
  auto name = trimmed_text(find_member(preset, "name"));
  if (!name) return std::nullopt;
  AnimationPreset parsed;
  parsed.name = *name;
  parsed.anchor_out = detail::text_equals(find_member(preset, "anchor"), "out");
  const Json* frames = find_member(preset, "frames");
  if (!frames || !frames->is_number() || !(frames->get<double>() > 0.0)) return std::nullopt;
  parsed.frames = frames->get<double>();
  if (const Json* tracks = find_member(preset, "tracks"); tracks && tracks->is_array()) {
    for (const Json& track : *tracks) {
      if (auto read = parse_track(track)) parsed.tracks.push_back(std::move(*read));
    }
  }
  if (parsed.tracks.empty()) return std::nullopt;
  parsed.only = trimmed_text(find_member(preset, "only"));
  const Json* stagger = find_member(preset, "stagger");
  const Json* by = stagger && stagger->is_object() ? find_member(*stagger, "by") : nullptr;
  if (by && by->is_string()) {
    PresetStagger read;
    read.by = by->get<std::string>();
    if (const Json* order = find_member(*stagger, "order"); order && order->is_string()) read.order = order->get<std::string>();
    read.gap = std::max(detail::number_or(find_member(*stagger, "gap"), 3.0), 0.0);
    parsed.stagger = std::move(read);
    parsed.only = "text";
  }
  return parsed;
}

Json combine_relative_value(const std::optional<Json>& current, RelativeMode mode, const Json& key_value) {
  if (!current || mode == RelativeMode::none) return key_value;
  const Json& now = *current;
  if (now.is_number() && key_value.is_number()) {
    return number_json(combine_numbers(now.get<double>(), key_value.get<double>(), mode));
  }
  if (now.is_array() && key_value.is_number()) {
    Json out = Json::array();
    for (const Json& element : now) {
      out.push_back(element.is_number() ? number_json(combine_numbers(element.get<double>(), key_value.get<double>(), mode))
                                        : element);
    }
    return out;
  }
  if (now.is_array() && key_value.is_array()) {
    Json out = Json::array();
    for (std::size_t i = 0; i < now.size(); ++i) {
      bool both = now[i].is_number() && i < key_value.size() && key_value[i].is_number();
      out.push_back(both ? number_json(combine_numbers(now[i].get<double>(), key_value[i].get<double>(), mode)) : now[i]);
    }
    return out;
  }
  return key_value;
}

std::optional<PresetApplication> apply_animation_preset(const AnimationPreset& preset, double clip_length,
                                                        std::span<const KeyGroup> existing_groups, std::uint64_t n,
                                                        const PresetSampler& sampler) {
  if (clip_length < 2.0) return std::nullopt;
  double last = clip_length - 1.0;
  double span = std::isnan(last) ? preset.frames : std::min(preset.frames, last);
  if (span < 1.0) span = 1.0;
  double start = preset.anchor_out ? last - span : 0.0;
  double end = preset.anchor_out ? last : span;
  double sampling_frame = preset.anchor_out ? start : end;

  PresetApplication application;
  application.group_id = next_key_group_id(existing_groups);
  application.group_color = new_key_group_color(n);
  for (const PresetTrack& track : preset.tracks) application.spans.push_back({track.property, start, end});

  for (const PresetTrack& track : preset.tracks) {
    std::optional<Json> current = sampler ? sampler(track.property, sampling_frame) : std::nullopt;
    double last_kept = -std::numeric_limits<double>::infinity();
    KeyEasing arriving;  // the first kept key arrives linearly
    for (std::size_t i = 0; i < track.keys.size(); ++i) {
      const PresetKey& key = track.keys[i];
      bool is_last = i + 1 == track.keys.size();
      double frame = i == 0 ? start : is_last ? end : std::round(key.at * (end - start) + start);
      if (i > 0 && !(frame > last_kept && (is_last || frame < end))) continue;
      application.keyframes.push_back({track.property, frame, combine_relative_value(current, track.relative, key.value),
                                       arriving.name, arriving.custom_ease});
      last_kept = frame;
      arriving = key.easing;
    }
  }
  return application;
}

}  // namespace lt::engine
