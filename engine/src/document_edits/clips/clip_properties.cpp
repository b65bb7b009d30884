#include <array>
#include <cmath>
#include <optional>

#include "document_edits/reading/json_fields.hpp"
#include "document_edits/text_and_stagger/text_box_size.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kAlready = "it is already that";
constexpr std::string_view kNoSuchProperty = "no such property on this clip";

enum class BoxRole { none, width, height, mode };

BoxRole text_box_role(const Json& scene, std::string_view clip_id, std::string_view name) {
  const Json* clip = find_clip(scene, clip_id);
  const auto layout = clip != nullptr ? source_entry_id(*clip, "text.layout") : std::nullopt;
  if (!layout) return BoxRole::none;
  const auto key = property_key_for(*clip, name);
  const auto is = [&](const char* param, const char* short_name) {
    return (key && *key == "src." + *layout + "." + param) || name == short_name;
  };
  if (is("width", "boxWidth")) return BoxRole::width;
  if (is("height", "boxHeight")) return BoxRole::height;
  if (is("mode", "textMode")) return BoxRole::mode;
  return BoxRole::none;
}

void follow_text_box(Json& scene, std::string_view clip_id, BoxRole role, const Json& value) {
  if ((role == BoxRole::width || role == BoxRole::height) && value.is_number()) {
    const double size = value.get<double>();
    (void)set_text_box_size(scene, clip_id, role == BoxRole::width ? std::optional(size) : std::nullopt,
                            role == BoxRole::height ? std::optional(size) : std::nullopt);
  } else if (role == BoxRole::mode && value.is_string()) {
    Json* clip = find_clip_mut(scene, clip_id);
    if (Json* text_props = clip != nullptr ? fields::object_member(*clip, "textProps") : nullptr) {
      fields::set_member(*text_props, "textMode", value);
    }
  }
}

bool keyed(const Json& property) {
  const Json* keys = fields::array_member(property, "keyframes");
  return keys != nullptr && !keys->empty();
}

// One axis of a linked position pair.
EditOutcome set_linked_axis(Json& clip, std::string_view name, const Json& value) {
  if (!value.is_number()) return refuse_edit("an axis takes a number");
  Json* properties = fields::object_member(clip, "properties");
  Json* pair = properties != nullptr ? find_member(*properties, clip_param_key(clip, "center")) : nullptr;
  if (pair == nullptr || !pair->is_object()) return refuse_edit("this clip has no position to set an axis of");
  if (keyed(*pair)) return refuse_edit("this object's position is animated -- set the pair, not an axis");
  std::array<double, 2> xy{0.5, 0.5};
  if (const Json* stored = fields::array_member(*pair, "static"); stored != nullptr && stored->size() >= 2) {
    xy = {fields::number_or(&(*stored)[0], 0.5), fields::number_or(&(*stored)[1], 0.5)};
  }
  const std::size_t axis = name == "centerX" ? 0 : 1;
  const double wanted = value.get<double>();
  if (std::fabs(xy[axis] - wanted) < 1e-12) return refuse_edit(kAlready);
  xy[axis] = wanted;
  fields::set_member(*pair, "static", Json::array({xy[0], xy[1]}));
  return edit_done();
}

bool same_stored(const Json* stored, const Json& value) { return stored != nullptr && strict_equal(*stored, value); }

}  // namespace

EditOutcome set_clip_property(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                              const Json& value) {
  const BoxRole role = text_box_role(scene, clip_id, name);
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);

  if (name == "center" && center_axis_keys(*clip, name)) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) {
      return refuse_edit("a point takes a pair");
    }
    const std::string x_key = clip_param_key(*clip, "centerX");
    const std::string y_key = clip_param_key(*clip, "centerY");
    // An axis that cannot be written refuses before the other one is.
    for (const std::string* key : {&x_key, &y_key}) {
      const Json* axis = find_member(*fields::object_member(*clip, "properties"), *key);
      if (axis == nullptr || !axis->is_object()) return refuse_edit(kNoSuchProperty);
    }
    const EditOutcome x = set_clip_property(scene, clip_id, x_key, frame, value[0]);
    const EditOutcome y = set_clip_property(scene, clip_id, y_key, frame, value[1]);
    return x.changed || y.changed ? edit_done() : refuse_edit(kAlready);
  }

  const auto key = property_key_for(*clip, name);
  if (!key) return refuse_edit(kAmbiguousCapName);
  Json* properties = fields::object_member(*clip, "properties");
  Json* property = properties != nullptr ? find_member(*properties, *key) : nullptr;
  if (property != nullptr && !property->is_object()) return refuse_edit(kNoSuchProperty);

  EditOutcome outcome;
  if (property != nullptr && keyed(*property)) {
    outcome = set_property_keyframe(scene, clip_id, name, frame, value);
  } else if (property == nullptr && (name == "centerX" || name == "centerY")) {
    outcome = set_linked_axis(*clip, name, value);
  } else if (property == nullptr) {
    return refuse_edit(kNoSuchProperty);
  } else if (same_stored(find_member(*property, "static"), value)) {
    return refuse_edit(kAlready);
  } else {
    fields::set_member(*property, "static", value);
    outcome = edit_done();
  }
  if (outcome.changed) follow_text_box(scene, clip_id, role, value);
  return outcome;
}

EditOutcome add_clip_property(Json& scene, std::string_view clip_id, std::string_view key, const Json& value) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  const Json* existing = find_member(*clip, "properties");
  if (existing != nullptr && !existing->is_object()) return refuse_edit(sentences::kPropertiesNotObject);
  if (existing != nullptr && fields::has_member(*existing, key)) return refuse_edit("already has a property there");
  Json& properties = fields::ensure_member(*clip, "properties", Json::object());
  Json property = Json::object();
  property["keyframes"] = Json::array();
  property["static"] = value;
  properties[std::string(key)] = std::move(property);
  return edit_done();
}

void set_static_number(Json& clip, std::string_view name, double number) {
  Json* properties = fields::object_member(clip, "properties");
  if (properties == nullptr) return;
  for (const std::string& key : {clip_param_key(clip, name), std::string(name)}) {
    if (Json* property = find_member(*properties, key); property != nullptr && property->is_object()) {
      fields::set_member(*property, "static", fields::float_value(number));
    }
  }
  if (const auto pair = scale_axis_key(clip, name)) {
    Json* property = find_member(*properties, pair->first);
    Json* stored = property != nullptr ? fields::array_member(*property, "static") : nullptr;
    if (Json* element = fields::element(stored, static_cast<std::uint64_t>(pair->second)))
      *element = fields::float_value(number);
  }
}

std::pair<double, double> static_pair(const Json& clip, std::string_view name) {
  const Json* properties = fields::object_member(clip, "properties");
  const Json* property = properties != nullptr ? find_member(*properties, clip_param_key(clip, name)) : nullptr;
  const Json* stored = property != nullptr ? fields::array_member(*property, "static") : nullptr;
  if (stored != nullptr && stored->size() >= 2) {
    return {fields::number_or(&(*stored)[0], 0.0), fields::number_or(&(*stored)[1], 0.0)};
  }
  return name == "center" ? std::pair{0.5, 0.5} : std::pair{0.0, 0.0};
}

}  // namespace lt::engine
