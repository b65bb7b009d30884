#include <string_view>

#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::engine {
namespace {

std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const auto cut = path.find('/', from);
    parts.emplace_back(path.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
    if (cut == std::string_view::npos) return parts;
    from = cut + 1;
  }
}

ClipModel* clip_in(std::vector<TrackModel>& tracks, std::string_view id) {
  for (TrackModel& track : tracks) {
    for (ClipModel& clip : track.clips) {
      if (clip.id == id) return &clip;
    }
  }
  return nullptr;
}

// Follows the first `count` ids down through nested tracks.
ClipModel* follow(std::vector<TrackModel>& tracks, const std::vector<std::string>& ids, std::size_t count) {
  std::vector<TrackModel>* level = &tracks;
  ClipModel* clip = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    clip = clip_in(*level, ids[i]);
    if (clip == nullptr) return nullptr;
    level = &clip->tracks;
  }
  return clip;
}

void set_override(ClipModel& instance, std::string path, const Json& value) {
  for (auto& [existing, stored] : instance.faceOverrides) {
    if (existing == path) {
      stored = value;
      return;
    }
  }
  instance.faceOverrides.emplace_back(std::move(path), value);
}

void apply_to_clip(ClipModel& clip, const std::string& param, const Json& value) {
  if (value.is_string()) {
    const auto content = model_source_entry_id(clip, "text.content");
    const auto font = model_source_entry_id(clip, "text.font");
    if (content && param == "src." + *content + ".content") clip.text = value.get<std::string>();
    if (font && param == "src." + *font + ".family") clip.font = value.get<std::string>();
    if (font && param == "src." + *font + ".style") clip.style = value.get<std::string>();
  }
  const auto keys = value.is_object() ? value.find("keyframes") : value.end();
  PropertyModel property;
  if (value.is_object() && keys != value.end() && keys->is_array()) {
    property = read_property_model(value);
  } else {
    property.static_value = value;
  }
  clip.properties[model_param_key(clip, param)] = std::move(property);
}

}  // namespace

std::optional<std::vector<TrackModel>> apply_instance_overrides(const std::vector<TrackModel>& tracks,
                                                                const InstanceOverrides& overrides) {
  if (overrides.empty()) return std::nullopt;
  std::vector<TrackModel> copy = tracks;
  for (const auto& [path, value] : overrides) {
    std::vector<std::string> ids = split_path(path);
    if (ids.size() < 2) continue;
    const std::string param = ids.back();
    ids.pop_back();
    bool handed_on = false;
    for (std::size_t j = 1; j < ids.size() && !handed_on; ++j) {
      ClipModel* reached = follow(copy, ids, j);
      if (reached == nullptr || reached->objectType != "nestedTimeline") continue;
      std::string rest;
      for (std::size_t k = j; k < ids.size(); ++k) rest += ids[k] + "/";
      set_override(*reached, rest + param, value);
      handed_on = true;
    }
    if (handed_on) continue;
    if (ClipModel* target = follow(copy, ids, ids.size())) apply_to_clip(*target, param, value);
  }
  return copy;
}

}  // namespace lt::engine
