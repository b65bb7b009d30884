#include <algorithm>
#include <cmath>
#include <vector>

#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"
#include "lt/engine/stagger/stagger_card.hpp"

namespace lt::engine {
namespace {

Json float_pair(double x, double y) { return Json::array({fields::float_value(x), fields::float_value(y)}); }

struct TransformKeys {
  std::string position = "center";
  std::string scale_x = "scaleX";
  std::string scale_y = "scaleY";
  std::string rotation = "angle";
};

TransformKeys transform_keys_of(const Json& clip) {
  const Json* id = json_at_pointer(clip, "/containers/transform/entries/0/id");
  if (id == nullptr || !id->is_string()) return {};
  const std::string stem = "tr." + id->get<std::string>() + ".";
  return {stem + "position", stem + "scaleX", stem + "scaleY", stem + "rotation"};
}

const Json* keyframes_of(const Json& properties, const std::string& key) {
  const Json* property = find_member(properties, key);
  return property == nullptr ? nullptr : fields::array_member(*property, "keyframes");
}

const Json* key_near(const Json& properties, const std::string& key, double frame) {
  const Json* keys = keyframes_of(properties, key);
  if (keys == nullptr) return nullptr;
  for (const Json& k : *keys) {
    const auto at = fields::number_member(k, "frame");
    if (at && std::abs(*at - frame) <= 1e-9) return find_member(k, "value");
  }
  return nullptr;
}

double number_in(const Json* value, double fallback) { return fields::number_or(value, fallback); }

}  // namespace

EditOutcome set_text_content(Json& scene, std::string_view clip_id, std::string_view text) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  Json& clip = *found.clip;
  const std::string* type = fields::text_member(clip, "objectType");
  if (type == nullptr || *type != "text") return refuse_edit("not a text clip");
  bool wrote = false;
  const std::string* current = fields::text_member(clip, "text");
  if (current == nullptr || *current != text) {
    fields::set_member(clip, "text", std::string(text));
    wrote = true;
  }
  const auto entry = source_entry_id(clip, "text.content");
  Json* properties = fields::object_member(clip, "properties");
  if (entry && properties != nullptr) {
    const std::string key = "src." + *entry + ".content";
    const Json* property = find_member(*properties, key);
    const std::string* stored = property == nullptr ? nullptr : fields::text_member(*property, "static");
    if (stored == nullptr || *stored != text) {
      (*properties)[key] = Json{{"keyframes", Json::array()}, {"static", std::string(text)}};
      wrote = true;
    }
  }
  return wrote ? edit_done() : refuse_edit("it already says that");
}

EditOutcome add_stagger_empty_slot(Json& scene, std::string_view clip_id) {
  if (!find_clip_path(scene, clip_id)) return refuse_edit(sentences::kNoSuchClip);
  const Json* clip = find_clip(scene, clip_id);
  const auto card = clip == nullptr ? std::nullopt : find_stagger_entry(*clip);
  if (!card) return refuse_edit("this text has no Stagger Text card");
  if (card->empty_slots >= 8) return refuse_edit("the card already shows as many empty slots as it can");
  return set_stagger_param(scene, clip_id, "emptySlots", Json(std::uint64_t{card->empty_slots} + 1));
}

void set_keyframe_value_at(Json& properties, const std::optional<std::string>& key, double frame, const Json& value) {
  if (!key) return;
  Json* property = find_member(properties, *key);
  Json* keys = property == nullptr ? nullptr : fields::array_member(*property, "keyframes");
  if (keys == nullptr) return;
  for (Json& k : *keys) {
    const auto at = fields::number_member(k, "frame");
    if (at && std::abs(*at - frame) <= 1e-9 && k.is_object()) fields::set_member(k, "value", value);
  }
}

void set_property_static(Json& properties, const std::optional<std::string>& key, Json value) {
  if (!key || !properties.is_object()) return;
  if (Json* property = find_member(properties, *key); property != nullptr && property->is_object()) {
    fields::set_member(*property, "static", std::move(value));
    return;
  }
  properties[*key] = Json{{"keyframes", Json::array()}, {"static", std::move(value)}};
}

void set_center_static(Json& clip, double x, double y) {
  Json* properties = fields::object_member(clip, "properties");
  if (properties == nullptr) return;
  for (const std::string& key : {clip_param_key(clip, "center"), std::string("center")}) {
    if (Json* property = fields::object_member(*properties, key))
      fields::set_member(*property, "static", float_pair(x, y));
  }
}

EditOutcome map_transform_keys(Json& scene, std::string_view clip_id, const TransformMapping& mapping) {
  const auto path = find_clip_path(scene, clip_id);
  const Json* read = path ? clip_at_path(scene, *path) : nullptr;
  if (read == nullptr) return refuse_edit(sentences::kNoSuchClip);
  const TransformKeys keys = transform_keys_of(*read);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  if (fields::object_member(*clip, "properties") == nullptr) fields::set_member(*clip, "properties", Json::object());
  Json& properties = (*clip)["properties"];
  const std::vector<std::string> all = {keys.position, keys.scale_x, keys.scale_y, keys.rotation};

  std::vector<double> frames;
  for (const std::string& key : all) {
    const Json* list = keyframes_of(properties, key);
    if (list == nullptr) continue;
    for (const Json& k : *list) {
      const auto at = fields::number_member(k, "frame");
      if (at && std::none_of(frames.begin(), frames.end(), [&](double f) { return std::abs(f - *at) <= 1e-9; })) {
        frames.push_back(*at);
      }
    }
  }

  // Earliest first, so the mapping walks the parent's animation forward.
  std::sort(frames.begin(), frames.end());
  TransformValues rest;
  if (const Json* position = find_member(properties, keys.position)) {
    const Json* pair = fields::array_member(*position, "static");
    if (pair != nullptr && pair->size() >= 2) {
      rest.x = number_in(&(*pair)[0], 0.5);
      rest.y = number_in(&(*pair)[1], 0.5);
    }
  }
  const auto static_of = [&](const std::string& key, double fallback) {
    const Json* property = find_member(properties, key);
    return property == nullptr ? fallback : fields::number_or(*property, "static", fallback);
  };
  rest.scale_x = static_of(keys.scale_x, 1);
  rest.scale_y = static_of(keys.scale_y, 1);
  rest.rotation = static_of(keys.rotation, 0);
  const TransformValues mapped_rest = mapping(rest, std::nullopt);
  set_property_static(properties, keys.position, float_pair(mapped_rest.x, mapped_rest.y));
  set_property_static(properties, keys.scale_x, fields::float_value(mapped_rest.scale_x));
  set_property_static(properties, keys.scale_y, fields::float_value(mapped_rest.scale_y));
  set_property_static(properties, keys.rotation, fields::float_value(mapped_rest.rotation));

  for (double frame : frames) {
    TransformValues at{mapped_rest.x, mapped_rest.y, mapped_rest.scale_x, mapped_rest.scale_y, mapped_rest.rotation};
    const Json* position = key_near(properties, keys.position, frame);
    if (position != nullptr && position->is_array() && position->size() >= 2) {
      at.x = number_in(&(*position)[0], mapped_rest.x);
      at.y = number_in(&(*position)[1], mapped_rest.y);
    }
    at.scale_x = number_in(key_near(properties, keys.scale_x, frame), mapped_rest.scale_x);
    at.scale_y = number_in(key_near(properties, keys.scale_y, frame), mapped_rest.scale_y);
    at.rotation = number_in(key_near(properties, keys.rotation, frame), mapped_rest.rotation);
    const bool position_keyed = position != nullptr;
    const TransformValues mapped = mapping(at, frame);
    if (position_keyed) set_keyframe_value_at(properties, keys.position, frame, float_pair(mapped.x, mapped.y));
    set_keyframe_value_at(properties, keys.scale_x, frame, fields::float_value(mapped.scale_x));
    set_keyframe_value_at(properties, keys.scale_y, frame, fields::float_value(mapped.scale_y));
    set_keyframe_value_at(properties, keys.rotation, frame, fields::float_value(mapped.rotation));
  }
  return edit_done();
}

EditOutcome convert_shape_to_points(Json& scene, std::string_view clip_id, Json points) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  Json& clip = *found.clip;
  const std::string* type = fields::text_member(clip, "objectType");
  if (type == nullptr || *type != "shape") return refuse_edit("only a shape has an outline to convert");
  const Json* old_shape = find_member(clip, "shape");
  const Json shape = old_shape != nullptr && old_shape->is_object() ? *old_shape : Json::object();
  const std::string* kind = fields::text_member(shape, "kind");
  if (kind != nullptr && *kind == "path") return refuse_edit("it is already points");
  Json converted = Json::object();
  converted["kind"] = "path";
  converted["params"] = std::move(points);
  for (const char* style : {"fill", "stroke", "border"}) {
    if (const Json* kept = find_member(shape, style)) converted[style] = *kept;
  }
  fields::set_member(clip, "shape", std::move(converted));
  if (Json* properties = fields::object_member(clip, "properties")) {
    for (const char* flat : {"shapeWidth", "shapeHeight", "shapeCorner", "shapeSides", "shapeDepth"}) {
      remove_member_moving_last(*properties, flat);
    }
    std::size_t from = 0;
    std::vector<std::string> geometry;
    while (auto key = find_shape_size_key(*properties, from)) geometry.push_back(std::move(*key));
    for (const std::string& key : geometry) remove_member_moving_last(*properties, key);
  }
  return edit_done();
}

}  // namespace lt::engine
