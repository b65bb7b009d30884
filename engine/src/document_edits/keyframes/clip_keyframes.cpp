#include <algorithm>
#include <cmath>

#include "document_edits/clips/clip_params.hpp"
#include "document_edits/keyframes/key_group_lists.hpp"
#include "document_edits/keyframes/segment_easing.hpp"
#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/reading/track_access.hpp"
#include "lt/engine/animation/key_groups.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/document_edits/reading/json_kind_equal.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoSuchProperty = "no such property on this clip";
constexpr std::string_view kNothingAnimated = "nothing is animated on this property";
constexpr std::string_view kNoKeyOnFrame = "no keyframe on that frame";
constexpr std::string_view kNoKeyframes = "that property has no keyframes";
constexpr std::string_view kNoKeyAtFrame = "no keyframe at that frame";

bool frame_is(const Json& key, double frame) {
  const auto at = fields::number_member(key, "frame");
  return at && *at == frame;
}

Json* property_of(Json& clip, const std::string& key) {
  Json* properties = fields::object_member(clip, "properties");
  return properties == nullptr ? nullptr : find_member(*properties, key);
}

Json* keys_of(Json& clip, const std::string& key) {
  Json* property = property_of(clip, key);
  return property == nullptr ? nullptr : fields::array_member(*property, "keyframes");
}

struct ReachedProperty {
  Json* property = nullptr;  // null with a refusal
  std::string_view refusal;
};

// The named property of the clip, or why it cannot be reached.
ReachedProperty reach_property(Json& scene, std::string_view clip_id, std::string_view name) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return {nullptr, found.refusal};
  auto key = property_key_for(*found.clip, name);
  if (!key) return {nullptr, kAmbiguousCapName};
  Json* property = property_of(*found.clip, *key);
  if (property == nullptr) return {nullptr, kNoSuchProperty};
  return {property, {}};
}

// The first key on the frame, and whether keys stand on both sides of it.
std::optional<std::size_t> first_key_on(const Json& keys, double frame) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (frame_is(keys[i], frame)) return i;
  }
  return std::nullopt;
}

void merge_before_removing(Json& keys, std::size_t index) {
  if (index > 0 && index + 1 < keys.size()) merge_segment_easing(keys, index);
}

double mapped_frame(double frame, const std::vector<std::pair<double, double>>& moves) {
  for (const auto& [from, to] : moves) {
    if (std::abs(from - frame) < 1e-9) return to;
  }
  return frame;
}

}  // namespace

EditOutcome put_keyframe(Json& scene, std::string_view clip_id, std::string_view name, double frame, Json keyframe) {
  const ReachedProperty reached = reach_property(scene, clip_id, name);
  if (reached.property == nullptr) return refuse_edit(reached.refusal);
  Json* property = reached.property;
  const Json* keys = find_member(*property, "keyframes");
  if (keys != nullptr && !keys->is_array()) return refuse_edit("keyframes is not a list");
  if (!keyframe.is_object()) return refuse_edit("not a keyframe");
  if (!property->is_object()) return refuse_edit(kNoSuchProperty);
  Json& list = fields::ensure_member(*property, "keyframes", Json::array());
  const double rounded = keying_frame(frame);
  fields::set_member(keyframe, "frame", rounded);
  if (const auto at = first_key_on(list, rounded)) {
    list[*at] = std::move(keyframe);
  } else {
    list.push_back(std::move(keyframe));
  }
  sort_keyframes_by_frame(list);
  return edit_done();
}

EditOutcome remove_keyframe_at(Json& scene, std::string_view clip_id, std::string_view name, double frame) {
  const ReachedProperty reached = reach_property(scene, clip_id, name);
  if (reached.property == nullptr) return refuse_edit(reached.refusal);
  Json* property = reached.property;
  Json* keys = fields::array_member(*property, "keyframes");
  if (keys == nullptr) return refuse_edit(kNothingAnimated);
  const auto first = first_key_on(*keys, frame);
  if (!first) return refuse_edit(kNoKeyOnFrame);
  merge_before_removing(*keys, *first);
  Json kept = Json::array();
  for (Json& existing : *keys) {
    if (!frame_is(existing, frame)) kept.push_back(std::move(existing));
  }
  *keys = std::move(kept);
  return edit_done();
}

EditOutcome remove_override_keyframe_at(Json& scene, std::string_view clip_id, std::string_view override_key,
                                        double frame, const std::optional<Json>& comp_value) {
  auto instance = find_override_instance(scene, clip_id);
  if (!instance) return refuse_edit(instance.error());
  Json* overrides = find_member(**instance, "faceOverrides");
  Json* entry = overrides != nullptr ? find_member(*overrides, override_key) : nullptr;
  if (entry == nullptr) return refuse_edit(kNoKeyOnFrame);
  Json* keys = fields::array_member(*entry, "keyframes");
  if (keys == nullptr) return refuse_edit(kNothingAnimated);
  const auto at = first_key_on(*keys, frame);
  if (!at) return refuse_edit(kNoKeyOnFrame);
  merge_before_removing(*keys, *at);
  keys->erase(keys->begin() + static_cast<std::ptrdiff_t>(*at));
  if (!keys->empty()) return edit_done();
  const Json* stored = find_member(*entry, "static");
  Json rest = stored != nullptr ? *stored : Json(nullptr);
  if (comp_value && json_kind_equal(rest, *comp_value)) {
    remove_member_moving_last(*overrides, override_key);
  } else {
    *entry = std::move(rest);
  }
  return edit_done();
}

EditOutcome move_keyframes(Json& scene, std::string_view clip_id, std::string_view name,
                           const std::vector<std::pair<double, double>>& moves) {
  constexpr std::string_view kNoSuchObject = "no such object";
  const auto path = find_clip_path(scene, clip_id);
  const Json* clip = path ? clip_at_path(scene, *path) : nullptr;
  if (clip == nullptr) return refuse_edit(kNoSuchObject);
  const std::string key = clip_param_key(*clip, name);
  const std::vector<double> frames = property_key_frames(*clip, name);
  if (frames.empty()) return refuse_edit(kNoKeyframes);
  std::vector<std::pair<double, double>> rounded;
  for (const auto& [from, to] : moves) rounded.emplace_back(keying_frame(from), keying_frame(to));
  for (const auto& [from, to] : rounded) {
    const bool keyed = std::any_of(frames.begin(), frames.end(), [&](double f) { return std::abs(f - from) < 1e-9; });
    if (!keyed) return refuse_edit("there is no keyframe at one of those frames");
  }
  std::vector<double> moved;
  for (double f : frames) moved.push_back(mapped_frame(f, rounded));
  if (std::any_of(moved.begin(), moved.end(), [](double f) { return f < 0; })) {
    return refuse_edit("a keyframe would move before the start of the object");
  }
  for (std::size_t i = 1; i < moved.size(); ++i) {
    if (!(moved[i] > moved[i - 1])) return refuse_edit("two keyframes would land on one frame, or pass each other");
  }
  const bool moves_any = std::any_of(rounded.begin(), rounded.end(),
                                     [](const auto& move) { return std::abs(move.first - move.second) >= 1e-9; });
  if (!moves_any) return refuse_edit("nothing moves");

  Json* editable = clip_at_path_mut(scene, *path);
  if (editable == nullptr) return refuse_edit(kNoSuchObject);
  if (Json* keys = keys_of(*editable, key)) {
    for (Json& k : *keys) {
      if (auto at = fields::number_member(k, "frame")) fields::set_member(k, "frame", mapped_frame(*at, rounded));
    }
    sort_keyframes_by_frame(*keys);
  }
  std::vector<KeyGroup> groups = read_key_groups(*editable);
  bool spans_moved = false;
  for (KeyGroup& group : groups) {
    for (KeySpan& span : group.spans) {
      if (span.property != name && span.property != key) continue;
      const double start = mapped_frame(span.start, rounded);
      const double end = mapped_frame(span.end, rounded);
      spans_moved = spans_moved || start != span.start || end != span.end;
      span.start = start;
      span.end = end;
    }
  }
  if (spans_moved) fields::set_member(*editable, "keyGroups", key_groups_json(groups));
  return edit_done();
}

EditOutcome set_keyframe_handles(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                 const EaseCurve& handles) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  Json* keys = keys_of(*found.clip, clip_param_key(*found.clip, name));
  if (keys == nullptr) return refuse_edit(kNoKeyframes);
  const auto at = first_key_on(*keys, keying_frame(frame));
  if (!at) return refuse_edit(kNoKeyAtFrame);
  const Json wanted = Json::array({std::clamp(handles.x1, 0.0, 1.0), std::clamp(handles.y1, -1.5, 2.5),
                                   std::clamp(handles.x2, 0.0, 1.0), std::clamp(handles.y2, -1.5, 2.5)});
  Json& key = (*keys)[*at];
  if (const Json* current = fields::array_member(key, "customEase"); current != nullptr && current->size() == 4) {
    bool same = true;
    for (std::size_t i = 0; i < 4; ++i) {
      same =
          same && (*current)[i].is_number() && std::abs((*current)[i].get<double>() - wanted[i].get<double>()) <= 1e-9;
    }
    if (same) return refuse_edit("already those handles");
  }
  fields::set_member(key, "customEase", wanted);
  fields::set_member(key, "easing", "Custom");
  return edit_done();
}

EditOutcome set_keyframe_easing(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                std::string_view easing, const std::optional<EaseCurve>& handles) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  auto key = property_key_for(*found.clip, name);
  if (!key) return refuse_edit(kAmbiguousCapName);
  Json* keys = keys_of(*found.clip, *key);
  const auto at = keys == nullptr ? std::nullopt : first_key_on(*keys, keying_frame(frame));
  if (!at || !(*keys)[*at].is_object()) return refuse_edit(kNoKeyAtFrame);
  Json& target = (*keys)[*at];
  fields::set_member(target, "easing", std::string(easing));
  if (handles) {
    fields::set_member(target, "customEase", Json::array({handles->x1, handles->y1, handles->x2, handles->y2}));
  } else {
    remove_member_moving_last(target, "customEase");
  }
  return edit_done();
}

EditOutcome set_keyframe_corner(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                bool corner) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  Json* keys = keys_of(*found.clip, clip_param_key(*found.clip, name));
  if (keys == nullptr) return refuse_edit(kNoKeyframes);
  const double wanted = keying_frame(frame);
  Json* target = nullptr;
  for (Json& key : *keys) {
    const auto at = fields::number_member(key, "frame");
    if (at && keying_frame(*at) == wanted) {
      target = &key;
      break;
    }
  }
  if (target == nullptr || !target->is_object()) return refuse_edit("no keyframe there");
  const Json* flag = find_member(*target, "corner");
  const bool has_flag = flag != nullptr && flag->is_boolean();
  if (has_flag && flag->get<bool>() == corner) return refuse_edit(corner ? "already a corner" : "already smooth");
  if (corner) {
    fields::set_member(*target, "corner", true);
  } else {
    if (!has_flag) return refuse_edit("already smooth");
    remove_member_moving_last(*target, "corner");
  }
  return edit_done();
}

Json property_keyframes_copy(const Json& clip, std::string_view key) {
  const Json* properties = fields::object_member(clip, "properties");
  const Json* property = properties == nullptr ? nullptr : find_member(*properties, key);
  const Json* keys = property == nullptr ? nullptr : fields::array_member(*property, "keyframes");
  return keys == nullptr ? Json::array() : *keys;
}

bool has_keyframe_list(const Json& property) { return fields::array_member(property, "keyframes") != nullptr; }

}  // namespace lt::engine
