#include "lt/engine/document_edits/reading/document_access.hpp"

#include <cmath>
#include <limits>
#include <set>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/text/utf8_text.hpp"

namespace lt::engine {
namespace {

template <class J>
J* step_into(J& node, const ClipPathStep& step) {
  J* tracks = find_member(node, step.audio ? "audioTracks" : "tracks");
  J* track = fields::element(tracks, step.track_index);
  if (track == nullptr) return nullptr;
  J* clips = find_member(*track, "clips");
  return fields::element(clips, step.clip_index);
}

template <class J>
J* walk(J& scope, std::span<const ClipPathStep> steps) {
  J* node = &scope;
  for (const ClipPathStep& step : steps) {
    node = step_into(*node, step);
    if (node == nullptr) return nullptr;
  }
  return node;
}

}  // namespace

std::uint64_t read_clip_counter(const Json& scene) {
  const Json* counter = find_member(scene, "clipCounter");
  if (counter == nullptr) return 0;
  if (counter->is_number_unsigned()) {
    const auto value = counter->get<std::uint64_t>();
    return value >= (std::uint64_t{1} << 63) ? 0 : value;
  }
  if (counter->is_number_integer()) {
    const auto value = counter->get<std::int64_t>();
    return value < 0 ? 0 : static_cast<std::uint64_t>(value);
  }
  return 0;
}

const Json* clip_at_path(const Json& scope, std::span<const ClipPathStep> steps) { return walk(scope, steps); }
Json* clip_at_path_mut(Json& scope, std::span<const ClipPathStep> steps) { return walk(scope, steps); }

Json* find_clip_mut(Json& scope, std::string_view clip_id) {
  const auto path = find_clip_path(scope, clip_id);
  return path ? clip_at_path_mut(scope, *path) : nullptr;
}

std::string next_clip_id(Json& scene) {
  std::set<std::string> ids;
  collect_clip_ids(scene, ids);
  std::uint64_t n = ids.size() + 1;
  while (ids.contains("clip_" + std::to_string(n))) ++n;
  if (scene.is_object() && n > read_clip_counter(scene)) fields::set_member(scene, "clipCounter", Json(n));
  return "clip_" + std::to_string(n);
}

std::optional<std::string_view> check_display_name(std::string_view name) {
  std::size_t count = 0;
  bool control = false;
  for (std::size_t at = 0; at < name.size();) {
    const char32_t c = next_code_point_or_replacement(name, at);
    ++count;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) control = true;
  }
  if (count > 200) return "a name is 200 characters or fewer";
  if (control) return "a name is one line with no control characters";
  return std::nullopt;
}

std::optional<std::size_t> clip_position_by_id(const Json& list, std::string_view id) {
  if (!list.is_array()) return std::nullopt;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string* element_id = fields::text_member(list[i], "id");
    if (element_id != nullptr && *element_id == id) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> keyframe_position_at_frame(const Json& list, double frame) {
  if (!list.is_array()) return std::nullopt;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto at = fields::number_member(list[i], "frame");
    if (at && *at == frame) return i;
  }
  return std::nullopt;
}

std::optional<Json> keyframe_value_near_frame(const Json& properties, const std::optional<std::string>& key,
                                              double frame) {
  if (!key) return std::nullopt;
  const Json* property = find_member(properties, *key);
  const Json* keys = property != nullptr ? fields::array_member(*property, "keyframes") : nullptr;
  if (keys == nullptr) return std::nullopt;
  for (const Json& keyframe : *keys) {
    const auto at = fields::number_member(keyframe, "frame");
    if (!at || !(std::fabs(*at - frame) <= 1e-9)) continue;
    const Json* value = find_member(keyframe, "value");
    if (value == nullptr) return std::nullopt;
    return *value;
  }
  return std::nullopt;
}

double property_static_number(const Json& properties, const std::optional<std::string>& key, double fallback) {
  if (!key) return fallback;
  const Json* property = find_member(properties, *key);
  return property != nullptr ? fields::number_or(*property, "static", fallback) : fallback;
}

std::optional<std::string> source_entry_id(const Json& clip, std::string_view cap) {
  const Json* containers = fields::object_member(clip, "containers");
  if (containers == nullptr) return std::nullopt;
  for (const auto& [name, container] : containers->items()) {
    if (name == "transform" || name == "effects") continue;
    const Json* entries = fields::array_member(container, "entries");
    if (entries == nullptr) return std::nullopt;
    for (const Json& entry : *entries) {
      const std::string* entry_cap = fields::text_member(entry, "cap");
      if (entry_cap == nullptr || *entry_cap != cap) continue;
      const std::string* id = fields::text_member(entry, "id");
      return id != nullptr ? std::optional<std::string>(*id) : std::nullopt;
    }
  }
  return std::nullopt;
}

void store_static_property(Json& properties, std::string_view key, Json value) {
  if (!properties.is_object()) return;
  Json property = Json::object();
  property["keyframes"] = Json::array();
  property["static"] = std::move(value);
  fields::set_member(properties, key, std::move(property));
}

Json axis_property_from_pair(const Json& pair, const Json& default_static, std::size_t axis) {
  const auto axis_of = [axis](const Json& value) -> Json {
    if (!value.is_array()) return value;
    return axis < value.size() ? value[axis] : Json(0.0);
  };
  Json result = Json::object();
  const Json* stored_static = find_member(pair, "static");
  result["static"] = axis_of(stored_static != nullptr ? *stored_static : default_static);
  Json keys = Json::array();
  if (const Json* pair_keys = fields::array_member(pair, "keyframes")) {
    for (Json key : *pair_keys) {
      if (Json* value = find_member(key, "value"); value != nullptr && value->is_array()) *value = axis_of(*value);
      keys.push_back(std::move(key));
    }
  }
  result["keyframes"] = std::move(keys);
  return result;
}

}  // namespace lt::engine
