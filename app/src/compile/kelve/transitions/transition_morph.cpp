#include <algorithm>
#include <optional>

#include "kelve_transitions.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "lt/engine/transitions/transition_timing.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

// A property's address: prefix, the cap of its entry and the parameter, whatever the entry id.
std::optional<std::tuple<std::string, std::string, std::string>> property_address(const ClipModel& clip,
                                                                                  std::string_view key) {
  const auto split = engine::split_property_key(key);
  if (!split) return std::nullopt;
  for (const auto& entry : clip.entries) {
    if (entry.id == split->entry_id && engine::container_prefix(entry.container) == split->prefix) {
      return std::tuple{std::string(split->prefix), entry.cap, std::string(split->param)};
    }
  }
  return std::nullopt;
}

bool morphable(const ClipModel& a, const ClipModel& b) {
  if (a.objectType != b.objectType || a.shapeKind != b.shapeKind || a.asMask || b.asMask) return false;
  return a.objectType == "shape" || a.objectType == "group" || a.objectType == "nestedTimeline";
}

ClipModel freeze_clip_at(const ClipModel& clip, double frame) {
  ClipModel frozen = clip;
  for (auto& [key, property] : frozen.properties) {
    if (auto value = engine::property_value_at(property, frame)) {
      property.static_value = std::move(*value);
      property.keyframes.clear();
    }
  }
  frozen.transitionIn.reset();
  frozen.transitionOut.reset();
  return frozen;
}

std::optional<std::vector<engine::Keyframe>> morph_property_keys(const Json& from, const Json& to, double length,
                                                                 const std::string& ease) {
  if (!engine::mix_param_values(from, to, 0.0)) return std::nullopt;
  engine::Keyframe first;
  first.frame = 0;
  first.value = from;
  first.easing = "Linear";
  engine::Keyframe second;
  second.frame = length;
  second.value = to;
  if (ease == "hold") {
    second.easing = "Hold";
  } else {
    const engine::EaseHandles h = engine::transition_ease_handles(ease);
    second.easing = "Custom";
    second.custom_ease = engine::EaseCurve{h.x1, h.y1, h.x2, h.y2};
  }
  return std::vector<engine::Keyframe>{std::move(first), std::move(second)};
}

void fade_blend(ClipModel& clip, double from, double to, double length, const std::string& ease) {
  const std::string key = engine::model_param_key(clip, "blend");
  auto& property = clip.properties[key];
  const auto value = engine::property_value_at(property, 0.0);
  const double e = value && value->is_number() ? value->get<double>() : 1.0;
  if (auto keys = morph_property_keys(Json(from * e), Json(to * e), length, ease))
    property.keyframes = std::move(*keys);
}

std::vector<std::pair<ClipModel, double>> children_at_frame(const ClipModel& clip, const engine::SceneModel& scene,
                                                            double frame, double ppf) {
  const std::vector<engine::TrackModel>* tracks = &clip.tracks;
  double divisor = ppf;
  if (clip.nestedTimelineId) {
    if (const engine::SceneModel* comp = engine::find_comp_by_id(scene, *clip.nestedTimelineId)) {
      tracks = &comp->tracks;
      divisor = comp->ppf > 0 ? comp->ppf : 1.0;
    }
  }
  std::vector<std::pair<ClipModel, double>> children;
  for (const engine::TrackModel& track : *tracks) {
    if (!track.enabled) continue;
    for (const ClipModel& child : track.clips) {
      if (child.hidden) continue;
      const double start = child.left / divisor;
      if (start <= frame && frame < start + std::max(child.duration, 1.0)) {
        children.emplace_back(child, frame - start + child.sourceIn);
      }
    }
  }
  return children;
}

std::string child_name(const ClipModel& clip) { return clip.label.empty() ? clip.text : clip.label; }

}  // namespace

std::optional<ClipModel> morph_clips(const ClipModel& a, double a_frame, const ClipModel& b, double b_frame,
                                     double length, const engine::TransitionSpec& spec, const engine::SceneModel& scene,
                                     double ppf) {
  if (!morphable(a, b)) return std::nullopt;
  ClipModel base = freeze_clip_at(b, b_frame);
  for (const auto& [key, property] : b.properties) {
    const auto address = property_address(b, key);
    if (!address) continue;
    const engine::PropertyModel* partner = nullptr;
    for (const auto& [a_key, a_property] : a.properties) {
      if (property_address(a, a_key) == address) {
        partner = &a_property;
        break;
      }
    }
    if (partner == nullptr) continue;
    const auto from = engine::property_value_at(*partner, a_frame);
    const auto to = engine::property_value_at(property, b_frame);
    if (!from || !to) continue;
    if (auto keys = morph_property_keys(*from, *to, length, spec.ease)) {
      auto& target = base.properties[key];
      target.keyframes = std::move(*keys);
      target.static_value = *from;
    }
  }
  if (a.objectType == "shape") return base;

  auto a_children = children_at_frame(a, scene, a_frame, ppf);
  auto b_children = children_at_frame(b, scene, b_frame, ppf);
  const auto is_mask = [](const auto& pair) { return pair.first.asMask; };
  if (std::any_of(a_children.begin(), a_children.end(), is_mask) ||
      std::any_of(b_children.begin(), b_children.end(), is_mask)) {
    return std::nullopt;
  }
  const bool same_comp = a.nestedTimelineId && b.nestedTimelineId && *a.nestedTimelineId == *b.nestedTimelineId;
  std::vector<bool> used(a_children.size(), false);
  std::vector<ClipModel> kids;
  for (const auto& [child, frame] : b_children) {
    std::optional<ClipModel> morphed;
    for (size_t i = 0; i < a_children.size() && !morphed; ++i) {
      if (used[i]) continue;
      const std::string name = child_name(child);
      const bool partner = (!name.empty() && child_name(a_children[i].first) == name) ||
                           (same_comp && a_children[i].first.id == child.id);
      if (!partner) continue;
      morphed = morph_clips(a_children[i].first, a_children[i].second, child, frame, length, spec, scene, ppf);
      if (morphed) used[i] = true;
      break;
    }
    if (!morphed) {
      morphed = freeze_clip_at(child, frame);
      fade_blend(*morphed, 0.0, 1.0, length, spec.ease);
    }
    kids.push_back(std::move(*morphed));
  }
  for (size_t i = 0; i < a_children.size(); ++i) {
    if (used[i]) continue;
    ClipModel fading = freeze_clip_at(a_children[i].first, a_children[i].second);
    fade_blend(fading, 1.0, 0.0, length, spec.ease);
    kids.insert(kids.begin(), std::move(fading));
  }
  for (ClipModel& kid : kids) {
    kid.left = 0;
    kid.duration = length;
    kid.sourceIn = 0;
  }
  base.objectType = "group";
  base.nestedTimelineId.reset();
  engine::TrackModel track;
  track.id = "morph-kids";
  track.clips = std::move(kids);
  base.tracks = {std::move(track)};
  return base;
}

}  // namespace lt::app::kelve
