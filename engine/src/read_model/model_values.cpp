#include "lt/engine/read_model/model_values.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kStackKinds[] = {
    "fill",   "blur",    "glow",    "tint",     "lens",     "grain",    "stroke",   "huesat",    "levels",   "shadow",
    "colour", "dirblur", "sharpen", "pixelate", "vignette", "zoomblur", "displace", "posterize", "chromatic"};

bool switched_off(const ClipModel& clip, std::string_view id) {
  return std::find(clip.switchedOffEffects.begin(), clip.switchedOffEffects.end(), id) != clip.switchedOffEffects.end();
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
      if (auto value = animated_property_value_at(clip, it->first, frame)) {
        out.params[it->first.substr(prefix.size())] = std::move(*value);
      }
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

std::optional<MotionBlur> motion_blur_at(const ClipModel& clip, double frame) {
  const ClipEntryModel* entry = nullptr;
  for (const ClipEntryModel& candidate : clip.entries) {
    if (candidate.container == "effects" && candidate.cap == "motionblur" && !switched_off(clip, candidate.id)) {
      entry = &candidate;
      break;
    }
  }
  if (entry == nullptr) return std::nullopt;
  MotionBlur blur;
  blur.shutter = static_cast<float>(effect_param_number_at(clip, entry->id, "shutter", frame, 180.0));
  if (!(blur.shutter > 0.01f)) return std::nullopt;
  const double samples = std::round(effect_param_number_at(clip, entry->id, "samples", frame, 16.0));
  blur.samples = static_cast<std::uint32_t>(std::isnan(samples) ? 2.0 : std::clamp(samples, 2.0, 64.0));
  return blur;
}

std::optional<TrimWindow> active_trim_at(const ClipModel& clip, double frame) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.container != "effects" || entry.cap != "trim" || switched_off(clip, entry.id)) continue;
    TrimWindow trim;
    trim.start = std::clamp(effect_param_number_at(clip, entry.id, "start", frame, 0.0), 0.0, 1.0);
    trim.end = std::clamp(effect_param_number_at(clip, entry.id, "end", frame, 1.0), 0.0, 1.0);
    trim.offset = effect_param_number_at(clip, entry.id, "offset", frame, 0.0);
    trim.position = std::min(trim.start, trim.end) + trim.offset;
    trim.length = std::abs(trim.start - trim.end);
    return trim;
  }
  return std::nullopt;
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
