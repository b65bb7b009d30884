#include "lt/engine/read_model/model_values.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kPaintCaps[] = {"shape.fill", "shape.stroke", "text.fill", "text.outline"};
constexpr std::string_view kStackKinds[] = {
    "fill",   "blur",    "glow",    "tint",     "lens",     "grain",    "stroke",   "huesat",    "levels",   "shadow",
    "colour", "dirblur", "sharpen", "pixelate", "vignette", "zoomblur", "displace", "posterize", "chromatic"};

bool is_paint_entry(const ClipModel& clip, std::string_view id) {
  return std::any_of(clip.entries.begin(), clip.entries.end(), [&](const ClipEntryModel& entry) {
    return entry.id == id && std::find(std::begin(kPaintCaps), std::end(kPaintCaps), entry.cap) != std::end(kPaintCaps);
  });
}

bool switched_off(const ClipModel& clip, std::string_view id) {
  return std::find(clip.switchedOffEffects.begin(), clip.switchedOffEffects.end(), id) != clip.switchedOffEffects.end();
}

std::optional<double> number_of(const std::optional<Json>& value) {
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

const ClipEntryModel* first_entry(const ClipModel& clip, std::string_view cap) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.cap == cap) return &entry;
  }
  return nullptr;
}

}  // namespace

std::vector<Keyframe> keys_in_frame_order(const PropertyModel& property) {
  std::vector<Keyframe> keys = property.keyframes;
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
  return keys;
}

std::optional<Json> property_value_at(const PropertyModel& property, double frame) {
  if (!property.keyframes.empty()) {
    const bool ordered = std::is_sorted(property.keyframes.begin(), property.keyframes.end(),
                                        [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    if (ordered) return sample_keyframes_at(property.keyframes, frame);
    return sample_keyframes_at(keys_in_frame_order(property), frame);
  }
  return property.static_value;
}

std::optional<Json> clip_value_at(const ClipModel& clip, std::string_view key, double frame) {
  auto it = clip.properties.find(std::string(key));
  if (it == clip.properties.end()) return std::nullopt;
  return property_value_at(it->second, frame);
}

std::string_view container_prefix(std::string_view container) {
  if (container == "transform") return "tr";
  if (container == "source") return "src";
  return "fx";
}

double property_number_at(const ClipModel& clip, std::string_view name, double frame, double fallback) {
  if (const auto pair = axis_of_pair_key(clip, name)) {
    const auto value = clip_value_at(clip, pair->first, frame);
    if (!value) return fallback;
    if (value->is_array() && value->size() > static_cast<size_t>(pair->second) && (*value)[pair->second].is_number()) {
      return (*value)[pair->second].get<double>();
    }
    return value->is_number() ? value->get<double>() : fallback;
  }
  return number_of(clip_value_at(clip, model_param_key(clip, name), frame)).value_or(fallback);
}

std::pair<double, double> property_pair_at(const ClipModel& clip, std::string_view name, double frame,
                                           std::pair<double, double> fallback) {
  const auto value = clip_value_at(clip, model_param_key(clip, name), frame);
  if (!value || !value->is_array() || value->size() < 2) return fallback;
  const Json& x = (*value)[0];
  const Json& y = (*value)[1];
  return {x.is_number() ? x.get<double>() : fallback.first, y.is_number() ? y.get<double>() : fallback.second};
}

std::optional<std::string> source_param_key(const ClipModel& clip, std::string_view suffix) {
  for (const auto& [key, property] : clip.properties) {
    if (!key.starts_with("src.") || !key.ends_with(suffix) || key.size() < 4 + suffix.size()) continue;
    const std::string_view entry(key.data() + 4, key.size() - 4 - suffix.size());
    if (is_paint_entry(clip, entry)) continue;
    return key;
  }
  return std::nullopt;
}

double param_number_at(const ClipModel& clip, std::string_view suffix, double frame, double fallback) {
  const auto key = source_param_key(clip, suffix);
  if (!key) return fallback;
  return number_of(clip_value_at(clip, *key, frame)).value_or(fallback);
}

std::optional<std::string> container_param_key(const ClipModel& clip, std::string_view cap, std::string_view suffix) {
  const ClipEntryModel* entry = first_entry(clip, cap);
  if (entry == nullptr) return std::nullopt;
  std::string key =
      model_param_key(clip, std::string(container_prefix(entry->container)) + "." + entry->id + std::string(suffix));
  if (!clip.properties.contains(key)) return std::nullopt;
  return key;
}

std::optional<Json> container_param_value_at(const ClipModel& clip, std::string_view cap, std::string_view suffix,
                                             double frame) {
  const auto key = container_param_key(clip, cap, suffix);
  if (!key) return std::nullopt;
  return clip_value_at(clip, *key, frame);
}

double container_param_number_at(const ClipModel& clip, std::string_view cap, std::string_view suffix, double frame,
                                 double fallback) {
  return number_of(container_param_value_at(clip, cap, suffix, frame)).value_or(fallback);
}

std::optional<Json> compound_param_static_value(const ClipModel& clip, std::string_view cap, std::string_view suffix) {
  const ClipEntryModel* entry = first_entry(clip, cap);
  if (entry == nullptr) return std::nullopt;
  auto it =
      clip.properties.find(std::string(container_prefix(entry->container)) + "." + entry->id + std::string(suffix));
  if (it == clip.properties.end()) return std::nullopt;
  return it->second.static_value;
}

bool paint_is_none(const ClipModel& clip, std::string_view cap) {
  const auto value = compound_param_static_value(clip, cap, ".paint");
  return value && value->is_string() && value->get<std::string>() == "none";
}

std::array<float, 4> paint_colour_at(const ClipModel& clip, std::string_view cap, double frame) {
  const double opacity = container_param_number_at(clip, cap, ".opacity", frame, 1.0);
  const auto colour = container_param_value_at(clip, cap, ".color", frame);
  if (!container_param_key(clip, cap, ".color")) {
    if (clip.fillColor) {
      const auto& c = *clip.fillColor;
      return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1.0f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
  }
  std::array<float, 4> out{1.0f, 1.0f, 1.0f, static_cast<float>(opacity)};
  if (colour && colour->is_array()) {
    for (size_t k = 0; k < 3 && k < colour->size(); ++k) {
      if ((*colour)[k].is_number()) out[k] = static_cast<float>((*colour)[k].get<double>());
    }
    if (colour->size() > 3 && (*colour)[3].is_number() && (*colour)[3].get<double>() < 1.0) {
      out[3] = static_cast<float>((*colour)[3].get<double>());
    }
  }
  return out;
}

namespace {

std::vector<GradientStop> read_stops(const Json& list, const char* position_name, const char* alpha_name) {
  std::vector<GradientStop> stops;
  if (!list.is_array()) return stops;
  for (const Json& item : list) {
    if (!item.is_object()) continue;
    auto colour = item.find("color");
    if (colour == item.end() || !colour->is_array()) continue;
    GradientStop stop;
    double* channels[] = {&stop.r, &stop.g, &stop.b};
    for (size_t k = 0; k < 3 && k < colour->size(); ++k) {
      if ((*colour)[k].is_number()) *channels[k] = (*colour)[k].get<double>();
    }
    for (const char* name : {position_name, "p"}) {
      auto p = item.find(name);
      if (p != item.end() && p->is_number()) {
        stop.position = p->get<double>();
        break;
      }
    }
    for (const char* name : {alpha_name, "a"}) {
      auto a = item.find(name);
      if (a != item.end() && a->is_number()) {
        stop.a = a->get<double>();
        break;
      }
    }
    stops.push_back(stop);
  }
  return stops;
}

std::optional<std::array<float, 2>> point_of(const std::optional<Json>& value) {
  if (!value || !value->is_array() || value->size() < 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
    return std::nullopt;
  }
  return std::array<float, 2>{static_cast<float>((*value)[0].get<double>()),
                              static_cast<float>((*value)[1].get<double>())};
}

}  // namespace

std::optional<GradientAt> gradient_at(const ClipModel& clip, std::string_view cap, double frame) {
  const ClipEntryModel* entry = first_entry(clip, cap);
  if (entry == nullptr) return std::nullopt;
  const std::string base = std::string(container_prefix(entry->container)) + "." + entry->id + ".";
  const auto stored = clip_value_at(clip, base + "gradient", frame);
  if (!stored || !stored->is_object()) return std::nullopt;
  GradientAt gradient;
  gradient.stops = read_stops(stored->value("stops", Json::array()), "p", "a");
  gradient.radial = stored->value("mode", Json()) == Json("radial");
  if (auto start = point_of(stored->contains("start") ? std::optional<Json>((*stored)["start"]) : std::nullopt)) {
    gradient.start = *start;
  }
  if (auto end = point_of(stored->contains("end") ? std::optional<Json>((*stored)["end"]) : std::nullopt)) {
    gradient.end = *end;
  }
  if (const auto keyed = clip_value_at(clip, base + "gradientStops", frame)) {
    auto stops = read_stops(*keyed, "pos", "alpha");
    if (stops.size() >= 2) gradient.stops = std::move(stops);
  }
  if (auto start = point_of(clip_value_at(clip, base + "gradientStart", frame))) gradient.start = *start;
  if (auto end = point_of(clip_value_at(clip, base + "gradientEnd", frame))) gradient.end = *end;
  if (gradient.stops.size() < 2) return std::nullopt;
  return gradient;
}

bool is_stack_effect_kind(std::string_view cap) {
  return std::find(std::begin(kStackKinds), std::end(kStackKinds), cap) != std::end(kStackKinds);
}

std::vector<EffectStackEntry> effect_stack_at(const ClipModel& clip, double frame) {
  std::vector<EffectStackEntry> stack;
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.container != "effects" || !is_stack_effect_kind(entry.cap) || switched_off(clip, entry.id)) continue;
    EffectStackEntry out{entry.id, entry.cap, Json::object()};
    const std::string prefix = "fx." + entry.id + ".";
    for (auto it = clip.properties.lower_bound(prefix); it != clip.properties.end() && it->first.starts_with(prefix);
         ++it) {
      if (auto value = property_value_at(it->second, frame))
        out.params[it->first.substr(prefix.size())] = std::move(*value);
    }
    if (entry.cap == "grain") out.params["_frame"] = frame;
    stack.push_back(std::move(out));
  }
  return stack;
}

double effect_param_number(const EffectStackEntry& entry, std::string_view name, double fallback) {
  auto it = entry.params.find(std::string(name));
  if (it == entry.params.end()) return fallback;
  if (it->is_number()) return it->get<double>();
  if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
  return fallback;
}

std::optional<std::string> blend_mode_name(const ClipModel& clip) {
  auto value = compound_param_static_value(clip, "transform.compositing", ".blend");
  if (!value) value = clip.blendMode;
  if (!value || !value->is_string()) return std::nullopt;
  std::string name = value->get<std::string>();
  if (name.empty() || name == "Normal") return std::nullopt;
  return name;
}

std::optional<MotionBlur> motion_blur_at(const ClipModel& clip, double frame) {
  const ClipEntryModel* entry = nullptr;
  for (const ClipEntryModel& candidate : clip.entries) {
    if (candidate.container == "effects" && candidate.cap == "motionblur" && !switched_off(clip, candidate.id)) {
      entry = &candidate;
      break;
    }
  }
  if (entry == nullptr) return std::nullopt;
  const std::string base = "fx." + entry->id + ".";
  MotionBlur blur;
  blur.shutter = static_cast<float>(number_of(clip_value_at(clip, base + "shutter", frame)).value_or(180.0));
  if (!(blur.shutter > 0.01f)) return std::nullopt;
  const double samples = std::round(number_of(clip_value_at(clip, base + "samples", frame)).value_or(16.0));
  blur.samples = static_cast<std::uint32_t>(std::isnan(samples) ? 2.0 : std::clamp(samples, 2.0, 64.0));
  return blur;
}

std::optional<TrimWindow> active_trim_at(const ClipModel& clip, double frame) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.container != "effects" || entry.cap != "trim" || switched_off(clip, entry.id)) continue;
    const std::string base = "fx." + entry.id + ".";
    TrimWindow trim;
    trim.start = std::clamp(number_of(clip_value_at(clip, base + "start", frame)).value_or(0.0), 0.0, 1.0);
    trim.end = std::clamp(number_of(clip_value_at(clip, base + "end", frame)).value_or(1.0), 0.0, 1.0);
    trim.offset = number_of(clip_value_at(clip, base + "offset", frame)).value_or(0.0);
    trim.position = std::min(trim.start, trim.end) + trim.offset;
    trim.length = std::abs(trim.start - trim.end);
    return trim;
  }
  return std::nullopt;
}

const ClipModel* find_object_in_tree(const std::vector<ClipModel>& clips, std::string_view id) {
  for (const ClipModel& clip : clips) {
    if (clip.id == id) return &clip;
    for (const TrackModel& track : clip.tracks) {
      if (const ClipModel* found = find_object_in_tree(track.clips, id)) return found;
    }
  }
  return nullptr;
}

std::set<std::string> sendable_clip_ids(const std::vector<TrackModel>& tracks, double divisor) {
  std::set<std::string> ids;
  for (const TrackModel& track : tracks) {
    if (!track.enabled) continue;
    for (const ClipModel& clip : track.clips) {
      if (clip.hidden || clip.asMask || clip.mediaKind == std::optional<std::string>("audio")) continue;
      if (clip.left / divisor + clip.duration > 0) ids.insert(clip.id);
    }
  }
  return ids;
}

}  // namespace lt::engine
