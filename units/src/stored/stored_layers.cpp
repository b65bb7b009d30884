#include "lt/units/stored/stored_layers.hpp"

#include "lt/units/stored/stored_objects.hpp"

namespace lt::units {
namespace {

bool is_identity_member(const std::string& name) {
  return name == "id" || name == "name" || name == "locked" || name == "enabled";
}

Json whole_track(const Json& track) {
  Json legacy = Json::object();
  legacy["track"] = track;
  Json layer = Json::object();
  layer["x-legacy"] = std::move(legacy);
  return layer;
}

bool reads_back(const Json& layer, const Json& track, const StoredValueContext& context) {
  const auto back = read_stored_layer(layer, context);
  return back && compact_json_text(*back) == compact_json_text(track);
}

StoredValueContext one_level_deeper(StoredValueContext context) {
  ++context.nesting;
  return context;
}

}  // namespace

Json store_layer(const Json& track, const StoredValueContext& context) {
  if (!track.is_object()) return whole_track(track);
  Json layer = Json::object();
  Json fields = Json::object();
  for (auto it = track.begin(); it != track.end(); ++it) {
    if (is_identity_member(it.key())) {
      layer[it.key()] = *it;
    } else if (it.key() == "clips" && it->is_array()) {
      Json objects = Json::array();
      for (const auto& clip : *it) objects.push_back(store_clip(clip, context));
      layer["objects"] = std::move(objects);
    } else {
      fields[it.key()] = *it;
    }
  }
  if (!fields.empty()) {
    Json legacy = Json::object();
    legacy["fields"] = std::move(fields);
    layer["x-legacy"] = std::move(legacy);
  }
  if (reads_back(layer, track, context)) return layer;
  if (!layer.contains("x-legacy")) layer["x-legacy"] = Json::object();
  layer["x-legacy"]["order"] = member_names(track);
  if (reads_back(layer, track, context)) return layer;
  return whole_track(track);
}

std::optional<Json> read_stored_layer(const Json& layer, const StoredValueContext& context) {
  if (!layer.is_object()) return std::nullopt;
  const auto legacy_at = layer.find("x-legacy");
  const Json* legacy = (legacy_at != layer.end() && legacy_at->is_object()) ? &*legacy_at : nullptr;
  if (legacy) {
    if (const auto whole = legacy->find("track"); whole != legacy->end()) return *whole;
  }
  Json track = Json::object();
  for (auto it = layer.begin(); it != layer.end(); ++it) {
    if (is_identity_member(it.key())) {
      track[it.key()] = *it;
    } else if (it.key() == "objects") {
      if (!it->is_array()) return std::nullopt;
      Json clips = Json::array();
      for (const auto& object : *it) {
        auto clip = read_stored_object(object, context);
        if (!clip) return std::nullopt;
        clips.push_back(std::move(*clip));
      }
      track["clips"] = std::move(clips);
    }
  }
  if (legacy) {
    if (const auto fields = legacy->find("fields"); fields != legacy->end() && fields->is_object()) {
      for (auto it = fields->begin(); it != fields->end(); ++it) track[it.key()] = *it;
    }
    if (const auto order = legacy->find("order"); order != legacy->end()) track = reorder_members(std::move(track), *order);
  }
  return track;
}

std::optional<Json> store_group_layers(const Json& tracks, const StoredValueContext& context) {
  if (!tracks.is_array() || context.nesting >= kMaxStoredNesting) return std::nullopt;
  const StoredValueContext inner = one_level_deeper(context);
  Json layers = Json::array();
  for (const auto& track : tracks) layers.push_back(store_layer(track, inner));
  return layers;
}

std::optional<Json> read_group_layers(const Json& layers, const StoredValueContext& context) {
  if (!layers.is_array() || context.nesting >= kMaxStoredNesting) return std::nullopt;
  const StoredValueContext inner = one_level_deeper(context);
  Json tracks = Json::array();
  for (const auto& layer : layers) {
    auto track = read_stored_layer(layer, inner);
    if (!track) return std::nullopt;
    tracks.push_back(std::move(*track));
  }
  return tracks;
}

}  // namespace lt::units
