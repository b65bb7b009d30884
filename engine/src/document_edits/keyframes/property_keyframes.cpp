#include <cmath>

#include "document_edits/clips/clip_params.hpp"
#include "document_edits/keyframes/segment_easing.hpp"
#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/list_helpers/list_pruning.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoSuchProperty = "no such property on this clip";
constexpr std::string_view kKeyframesNotList = "keyframes is not a list";

// The clip for editing and the resolved key, or the refusal.
struct Target {
  Json* clip = nullptr;
  std::string key;
  EditOutcome refusal;
};

Target resolve_target(Json& scene, std::string_view clip_id, std::string_view name) {
  Target target;
  const auto path = find_clip_path(scene, clip_id);
  if (!path) {
    target.refusal = refuse_edit(sentences::kNoSuchClip);
    return target;
  }
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) {
    target.refusal = refuse_edit(sentences::kClipMoved);
    return target;
  }
  auto key = property_key_for(*clip, name);
  if (!key) {
    target.refusal = refuse_edit(kAmbiguousCapName);
    return target;
  }
  target.clip = clip;
  target.key = std::move(*key);
  return target;
}

// Why the property cannot take a key, if it cannot; nothing is written.
std::optional<std::string_view> keying_refusal(const Json& clip, const std::string& key) {
  const Json* properties = fields::object_member(clip, "properties");
  const Json* property = properties != nullptr ? find_member(*properties, key) : nullptr;
  if (property == nullptr || !property->is_object()) return kNoSuchProperty;
  const Json* existing = find_member(*property, "keyframes");
  if (existing != nullptr && !existing->is_array()) return kKeyframesNotList;
  return std::nullopt;
}

// Keys a property that `keying_refusal` accepted.
void key_property(Json& clip, const std::string& key, double frame, const Json& value,
                  const std::optional<std::string>& easing) {
  Json& property = clip["properties"][key];
  put_keyframe_value(fields::ensure_member(property, "keyframes", Json::array()), keying_frame(frame), value, easing);
}

Json* keyframes_of(Json& clip, const std::string& key) {
  Json* properties = fields::object_member(clip, "properties");
  Json* property = properties != nullptr ? find_member(*properties, key) : nullptr;
  return property != nullptr ? fields::array_member(*property, "keyframes") : nullptr;
}

}  // namespace

EaseCurve named_easing_handles(std::string_view name) { return named_ease_curve(name); }

double keying_frame(double frame) { return std::floor(frame + 0.5); }

void put_keyframe_value(Json& keyframes, double frame, const Json& value, const std::optional<std::string>& easing) {
  if (!keyframes.is_array()) return;
  if (const auto at = keyframe_position_at_frame(keyframes, frame)) {
    Json& key = keyframes[*at];
    fields::set_member(key, "value", value);
    if (easing) fields::set_member(key, "easing", *easing);
    return;
  }
  Json key = Json::object();
  key["frame"] = fields::float_value(frame);
  key["value"] = value;
  key["easing"] = easing.value_or("S-curve");
  keyframes.push_back(std::move(key));
  sort_keyframes_by_frame(keyframes);
  if (easing) return;
  const auto i = keyframe_position_at_frame(keyframes, frame);
  if (!i) return;
  if (*i > 0 && *i + 1 < keyframes.size()) {
    split_segment_easing(keyframes, *i);
  } else if (*i == 0 && keyframes.size() >= 2) {
    fields::set_member(keyframes[1], "easing", "S-curve");
    remove_member_moving_last(keyframes[1], "customEase");
  }
}

EditOutcome set_property_keyframe(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                  const Json& value, const std::optional<std::string>& easing) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* found = clip_at_path_mut(scene, *path);
  if (found == nullptr) return refuse_edit(sentences::kClipMoved);
  if (center_axis_keys(*found, name)) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) {
      return refuse_edit("a point takes a pair");
    }
    // Both axes are checked before either is keyed, so a refusal keys neither.
    const std::string x_key = clip_param_key(*found, "centerX");
    const std::string y_key = clip_param_key(*found, "centerY");
    for (const std::string* key : {&x_key, &y_key}) {
      if (const auto refusal = keying_refusal(*found, *key)) return refuse_edit(*refusal);
    }
    key_property(*found, x_key, frame, value[0], easing);
    key_property(*found, y_key, frame, value[1], easing);
    return edit_done();
  }
  Target target = resolve_target(scene, clip_id, name);
  if (target.clip == nullptr) return target.refusal;
  if (const auto refusal = keying_refusal(*target.clip, target.key)) return refuse_edit(*refusal);
  key_property(*target.clip, target.key, frame, value, easing);
  return edit_done();
}

EditOutcome set_override_keyframe(Json& scene, std::string_view clip_id, std::string_view override_key, double frame,
                                  const Json& value, const Json& starting_value) {
  auto instance = find_override_instance(scene, clip_id);
  if (!instance) return refuse_edit(instance.error());
  const Json* overrides = find_member(**instance, "faceOverrides");
  const Json* current = overrides != nullptr ? find_member(*overrides, override_key) : nullptr;
  const bool keeps_current = current != nullptr && fields::array_member(*current, "keyframes") != nullptr;
  if (!keeps_current && fields::array_member(starting_value, "keyframes") == nullptr)
    return refuse_edit(kKeyframesNotList);
  Json& object = fields::ensure_member(**instance, "faceOverrides", Json::object());
  if (!keeps_current) fields::set_member(object, override_key, starting_value);
  put_keyframe_value(object[std::string(override_key)]["keyframes"], keying_frame(frame), value, std::nullopt);
  return edit_done();
}

EditOutcome set_keyframe_member(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                std::string_view member, const std::optional<Json>& value) {
  Target target = resolve_target(scene, clip_id, name);
  if (target.clip == nullptr) return target.refusal;
  Json* keys = keyframes_of(*target.clip, target.key);
  const auto at = keys != nullptr ? keyframe_position_at_frame(*keys, keying_frame(frame)) : std::nullopt;
  if (!at) return refuse_edit("no keyframe at that frame");
  Json& key = (*keys)[*at];
  if (value)
    fields::set_member(key, member, *value);
  else
    remove_member_moving_last(key, member);
  return edit_done();
}

Json sorted_property_keyframes(const Json& scene, std::string_view clip_id, std::string_view name) {
  const Json* clip = find_clip(scene, clip_id);
  if (clip == nullptr) return Json::array();
  const auto key = property_key_for(*clip, name);
  if (!key) return Json::array();
  const Json* properties = fields::object_member(*clip, "properties");
  const Json* property = properties != nullptr ? find_member(*properties, *key) : nullptr;
  const Json* keys = property != nullptr ? fields::array_member(*property, "keyframes") : nullptr;
  if (keys == nullptr) return Json::array();
  Json sorted = *keys;
  sort_keyframes_by_frame(sorted);
  return sorted;
}

std::size_t remove_baked_keyframes_between(Json& scene, std::string_view clip_id, std::string_view name, double from,
                                           double to) {
  Target target = resolve_target(scene, clip_id, name);
  if (target.clip == nullptr) return 0;
  Json* keys = keyframes_of(*target.clip, target.key);
  if (keys == nullptr) return 0;
  const std::size_t before = keys->size();
  drop_baked_keyframes_between(*keys, from, to);
  return before - keys->size();
}

}  // namespace lt::engine
