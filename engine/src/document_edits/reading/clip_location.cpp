#include "lt/engine/document_edits/reading/clip_location.hpp"

#include <cmath>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"

namespace lt::engine {
namespace {

bool search_node(const Json& node, std::string_view clip_id, ClipPath& path) {
  for (const bool audio : {false, true}) {
    const Json* tracks = fields::array_member(node, audio ? "audioTracks" : "tracks");
    if (tracks == nullptr) continue;
    for (std::size_t t = 0; t < tracks->size(); ++t) {
      const Json* clips = fields::array_member((*tracks)[t], "clips");
      if (clips == nullptr) continue;
      for (std::size_t c = 0; c < clips->size(); ++c) {
        const Json& clip = (*clips)[c];
        if (!clip.is_object()) continue;
        path.push_back({t, audio, c});
        const std::string* id = fields::text_member(clip, "id");
        if (id != nullptr && *id == clip_id) return true;
        if ((fields::has_member(clip, "tracks") || fields::has_member(clip, "audioTracks")) &&
            search_node(clip, clip_id, path)) {
          return true;
        }
        path.pop_back();
      }
    }
  }
  return false;
}

std::optional<TrackLocation> search_track(const Json& node, std::string_view track_id, ClipPath& path) {
  for (const char* list : {"tracks", "audioTracks"}) {
    const Json* tracks = fields::array_member(node, list);
    if (tracks == nullptr) continue;
    for (std::size_t t = 0; t < tracks->size(); ++t) {
      const std::string* id = fields::text_member((*tracks)[t], "id");
      if (id != nullptr && *id == track_id) return TrackLocation{path, t, list};
    }
  }
  const Json* tracks = fields::array_member(node, "tracks");
  if (tracks == nullptr) return std::nullopt;
  for (std::size_t t = 0; t < tracks->size(); ++t) {
    const Json* clips = fields::array_member((*tracks)[t], "clips");
    if (clips == nullptr) continue;
    for (std::size_t c = 0; c < clips->size(); ++c) {
      const Json& clip = (*clips)[c];
      if (!fields::has_member(clip, "tracks") && !fields::has_member(clip, "audioTracks")) continue;
      path.push_back({t, false, c});
      if (auto found = search_track(clip, track_id, path)) return found;
      path.pop_back();
    }
  }
  return std::nullopt;
}

void collect_ids(const Json& value, std::set<std::string>& ids) {
  if (value.is_object()) {
    const std::string* id = fields::text_member(value, "id");
    if (id != nullptr && fields::has_member(value, "duration")) ids.insert(*id);
    for (const auto& [name, child] : value.items()) collect_ids(child, ids);
  } else if (value.is_array()) {
    for (const Json& child : value) collect_ids(child, ids);
  }
}

}  // namespace

std::optional<ClipPath> find_clip_path(const Json& scope, std::string_view clip_id) {
  ClipPath path;
  if (search_node(scope, clip_id, path)) return path;
  return std::nullopt;
}

const Json* find_clip(const Json& scope, std::string_view clip_id) {
  const auto path = find_clip_path(scope, clip_id);
  return path ? clip_at_path(scope, *path) : nullptr;
}

std::optional<double> clip_left(const Json& scope, std::string_view clip_id) {
  const Json* clip = find_clip(scope, clip_id);
  return clip != nullptr ? fields::number_member(*clip, "left") : std::nullopt;
}

Json* scope_tracks(Json& scope, std::span<const ClipPathStep> steps) { return path_member_mut(scope, steps, "tracks"); }

Json* path_member_mut(Json& scope, std::span<const ClipPathStep> steps, std::string_view member) {
  Json* node = clip_at_path_mut(scope, steps);
  return node != nullptr ? find_member(*node, member) : nullptr;
}

bool track_locked(const Json& track) { return fields::is_true(track, "locked"); }

bool clip_track_locked(const Json& scope, std::string_view clip_id) {
  const auto path = find_clip_path(scope, clip_id);
  if (!path) return false;
  for (std::size_t k = 0; k < path->size(); ++k) {
    const Json* node = clip_at_path(scope, std::span(*path).first(k));
    if (node == nullptr) continue;
    const ClipPathStep& step = (*path)[k];
    const Json* track = fields::element(find_member(*node, step.audio ? "audioTracks" : "tracks"), step.track_index);
    if (track != nullptr && track_locked(*track)) return true;
  }
  return false;
}

std::optional<std::uint64_t> clip_video_track_index(const Json& scope, std::string_view clip_id) {
  const auto path = find_clip_path(scope, clip_id);
  if (!path || path->back().audio) return std::nullopt;
  return path->back().track_index;
}

std::optional<TrackLocation> find_track_path(const Json& scope, std::string_view track_id) {
  ClipPath path;
  return search_track(scope, track_id, path);
}

void collect_clip_ids(const Json& value, std::set<std::string>& ids) { collect_ids(value, ids); }

Result<std::optional<std::string>> entry_key_by_cap_name(const Json& clip, std::string_view name) {
  if (name.find('.') == std::string_view::npos) return std::optional<std::string>{};
  const Json* containers = fields::object_member(clip, "containers");
  if (containers == nullptr) return std::optional<std::string>{};
  std::optional<std::string> kept;
  for (const auto& [container, value] : containers->items()) {
    const char* prefix = container == "transform" ? "tr"
                         : container == "source"  ? "src"
                         : container == "effects" ? "fx"
                                                  : nullptr;
    const Json* entries = prefix != nullptr ? fields::array_member(value, "entries") : nullptr;
    if (entries == nullptr) continue;
    for (const Json& entry : *entries) {
      const std::string* id = fields::text_member(entry, "id");
      const std::string* cap = fields::text_member(entry, "cap");
      if (id == nullptr || cap == nullptr) continue;
      if (name.size() < cap->size() + 2 || !name.starts_with(*cap) || name[cap->size()] != '.') continue;
      std::string candidate = std::string(prefix) + "." + *id + "." + std::string(name.substr(cap->size() + 1));
      if (!kept)
        kept = std::move(candidate);
      else if (*kept != candidate)
        return failure(std::string(kAmbiguousCapName));
    }
  }
  return kept;
}

Result<std::string> property_key_for(const Json& clip, std::string_view name) {
  std::string key = clip_param_key(clip, name);
  if (key != name) return key;
  auto by_cap = entry_key_by_cap_name(clip, name);
  if (!by_cap) return failure(by_cap.error());
  return by_cap->value_or(std::string(name));
}

std::string resolve_property_key(const Json& scope, std::string_view clip_id, std::string_view name) {
  const Json* clip = find_clip(scope, clip_id);
  if (clip == nullptr) return std::string(name);
  auto key = property_key_for(*clip, name);
  return key ? *key : std::string(name);
}

std::string center_property_key(const Json& clip) { return clip_param_key(clip, "center"); }

bool center_axis_keys(const Json& clip, std::string_view name) {
  if (name != "center") return false;
  const Json* properties = fields::object_member(clip, "properties");
  return properties != nullptr && fields::has_member(*properties, clip_param_key(clip, "centerX")) &&
         fields::has_member(*properties, clip_param_key(clip, "centerY"));
}

std::optional<std::pair<std::string, int>> scale_axis_key(const Json& clip, std::string_view name) {
  const int axis = name == "scaleX" ? 0 : name == "scaleY" ? 1 : -1;
  if (axis < 0) return std::nullopt;
  const Json* properties = fields::object_member(clip, "properties");
  if (properties == nullptr) return std::nullopt;
  if (const Json* own = find_member(*properties, clip_param_key(clip, name))) {
    const Json* keys = fields::array_member(*own, "keyframes");
    const auto stored = fields::number_member(*own, "static");
    if ((keys != nullptr && !keys->empty()) || (stored && std::fabs(*stored - 1.0) > 1e-9)) return std::nullopt;
  }
  const Json* first = json_at_pointer(clip, "/containers/transform/entries/0");
  const std::string* id = first != nullptr ? fields::text_member(*first, "id") : nullptr;
  if (id == nullptr) return std::nullopt;
  std::string candidate = "tr." + *id + ".scale";
  if (!fields::has_member(*properties, candidate)) return std::nullopt;
  return std::pair{candidate, axis};
}

}  // namespace lt::engine
