#include <algorithm>
#include <cmath>
#include <set>

#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/reading/json_kind_equal.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoMedia = "that clip carries no media";
constexpr std::string_view kUnchanged = "unchanged";

bool has_track_id(const Json& scene, std::string_view list, std::string_view track_id) {
  const Json* tracks = fields::array_member(scene, list);
  return tracks != nullptr && clip_position_by_id(*tracks, track_id).has_value();
}

// The clip's `media` object, or the refusal.
struct MediaOf {
  Json* media = nullptr;
  std::string_view refusal;
};
MediaOf media_of(Json& scene, std::string_view clip_id) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return {nullptr, found.refusal};
  Json* media = fields::object_member(*found.clip, "media");
  if (media == nullptr) return {nullptr, kNoMedia};
  return {media, {}};
}

bool is_audio_clip(const Json& clip) {
  const Json* media = fields::object_member(clip, "media");
  const std::string* kind = media == nullptr ? nullptr : fields::text_member(*media, "kind");
  return kind != nullptr && *kind == "audio";
}

}  // namespace

std::vector<MediaRecord> read_media_pool(const Json& project) {
  std::vector<MediaRecord> pool;
  if (const Json* media = fields::array_member(project, "media")) {
    for (const Json& item : *media) pool.push_back(read_media_record(item));
  }
  return pool;
}

std::string media_file_name(std::string_view path) {
  const auto cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

EditOutcome place_media_clip(Json& scene, std::string_view track_id, std::string_view path, std::string_view kind,
                             std::string_view pool_id, const NewObjectPlacement& placement) {
  const bool audio = kind == "audio";
  if (audio && !has_track_id(scene, "audioTracks", track_id)) {
    return refuse_edit("audio media requires an audio track");
  }
  if (!audio && !has_track_id(scene, "tracks", track_id)) {
    return refuse_edit("visual media requires a video track");
  }
  EditOutcome made = create_object_clip(scene, track_id, NewObjectKind::background, placement);
  if (!made.done()) return made;
  if (!made.id) return refuse_edit("no id");
  auto found = track_access::reach_clip(scene, *made.id);
  if (!found.ok()) return refuse_edit(sentences::kClipMoved);
  Json& clip = *found.clip;
  fields::set_member(clip, "type", "media");
  fields::set_member(clip, "objectType", "media");
  fields::set_member(clip, "text", media_file_name(path));
  Json media = Json::object();
  media["id"] = std::string(pool_id);
  media["path"] = std::string(path);
  media["kind"] = std::string(kind);
  fields::set_member(clip, "media", std::move(media));
  remove_member_moving_last(clip, "shape");
  if (audio) ensure_media_audio_entry(clip);
  return made;
}

EditOutcome add_media_to_pool(Json& project, std::string_view path, std::string_view kind) {
  const std::string name = media_file_name(path);
  for (const MediaRecord& record : read_media_pool(project)) {
    if (record.path == path) return with_id(refuse_edit("already in the pool"), record.id);
  }
  if (!project.is_object()) return refuse_edit("the project is not an object");
  const Json* existing = find_member(project, "media");
  if (existing != nullptr && !existing->is_array()) return refuse_edit("media is not an array");
  Json& media = fields::ensure_member(project, "media", Json::array());
  std::set<std::string> ids;
  for (const Json& item : media) {
    if (const std::string* id = fields::text_member(item, "id")) ids.insert(*id);
  }
  std::size_t n = media.size() + 1;
  while (ids.contains("media_" + std::to_string(n))) ++n;
  std::string id = "media_" + std::to_string(n);
  Json item = Json::object();
  item["id"] = id;
  item["name"] = name;
  item["path"] = std::string(path);
  item["kind"] = std::string(kind);
  media.push_back(std::move(item));
  return edit_done(std::move(id));
}

EditOutcome remove_media_from_bin(Json& project, std::string_view media_id,
                                  const std::vector<MediaBinEntry>& references) {
  if (references.empty()) return refuse_edit("media keeps at least one organization reference");
  // Only bins with a text id can be named.
  const Json* bins = fields::array_member(project, "bins");
  for (const MediaBinEntry& reference : references) {
    if (reference && (bins == nullptr || !clip_position_by_id(*bins, *reference))) return refuse_edit("no such bin");
  }
  Json* media = fields::array_member(project, "media");
  const auto at = media == nullptr ? std::nullopt : clip_position_by_id(*media, media_id);
  if (!at) return refuse_edit("no such media");
  Json list = Json::array();
  for (const MediaBinEntry& reference : references) list.push_back(reference ? Json(*reference) : Json(nullptr));
  fields::set_member((*media)[*at], "bins", std::move(list));
  return edit_done();
}

EditOutcome set_media_size(Json& scene, std::string_view clip_id, double width, double height) {
  if (!(width > 0) || !(height > 0)) return refuse_edit("a media size is two positive numbers");
  auto found = media_of(scene, clip_id);
  if (found.media == nullptr) return refuse_edit(found.refusal);
  fields::set_member(*found.media, "width", fields::float_value(width));
  fields::set_member(*found.media, "height", fields::float_value(height));
  return edit_done();
}

EditOutcome set_media_length(Json& scene, std::string_view clip_id, double frames) {
  if (!std::isfinite(frames) || frames < 1) return refuse_edit("a media length is a positive number of frames");
  auto found = media_of(scene, clip_id);
  if (found.media == nullptr) return refuse_edit(found.refusal);
  const Json rounded = std::round(frames);
  const Json* current = find_member(*found.media, "frames");
  if (current != nullptr && json_kind_equal(*current, rounded)) return refuse_edit(kUnchanged);
  fields::set_member(*found.media, "frames", rounded);
  return edit_done();
}

EditOutcome set_alpha_bounds(Json& scene, std::string_view clip_id, double left, double top, double width,
                             double height) {
  const bool finite = std::isfinite(left) && std::isfinite(top) && std::isfinite(width) && std::isfinite(height);
  if (!finite || left < 0 || top < 0 || width <= 0 || height <= 0) {
    return refuse_edit("alpha bounds are left, top, width and height in positive pixels");
  }
  auto found = media_of(scene, clip_id);
  if (found.media == nullptr) return refuse_edit(found.refusal);
  const Json bounds = Json::array({left, top, width, height});
  const Json* current = find_member(*found.media, "alphaBounds");
  if (current != nullptr && json_kind_equal(*current, bounds)) return refuse_edit(kUnchanged);
  fields::set_member(*found.media, "alphaBounds", bounds);
  return edit_done();
}

EditOutcome add_audio_level(Json& scene, std::string_view clip_id) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  if (!is_audio_clip(*found.clip)) return refuse_edit("Level belongs to sound clips");
  if (!ensure_media_audio_entry(*found.clip)) return refuse_edit("already has a level");
  return edit_done();
}

std::size_t add_missing_audio_levels(Json& scene) {
  std::size_t added = 0;
  Json* tracks = fields::array_member(scene, "audioTracks");
  if (tracks == nullptr) return 0;
  for (Json& track : *tracks) {
    Json* clips = fields::array_member(track, "clips");
    if (clips == nullptr) continue;
    for (Json& clip : *clips) {
      if (is_audio_clip(clip) && ensure_media_audio_entry(clip)) ++added;
    }
  }
  return added;
}

bool ensure_media_audio_entry(Json& clip) {
  if (!clip.is_object()) return false;
  const std::string entry_id = "e_src_media_audio_" + fields::text_or(clip, "id", "");
  const std::string key = "src." + entry_id + ".gain";
  const Json* containers = find_member(clip, "containers");
  if (containers != nullptr && !containers->is_object()) return false;
  const Json* source = containers == nullptr ? nullptr : find_member(*containers, "source");
  if (source != nullptr && !source->is_object()) return false;

  bool added = false;
  Json& entries = fields::ensure_member(
      fields::ensure_member(fields::ensure_member(clip, "containers", Json::object()), "source", Json::object()),
      "entries", Json::array());
  if (entries.is_array()) {
    const bool present = std::any_of(entries.begin(), entries.end(), [](const Json& entry) {
      const std::string* cap = fields::text_member(entry, "cap");
      return cap != nullptr && *cap == "media.audio";
    });
    if (!present) {
      Json entry = Json::object();
      entry["id"] = entry_id;
      entry["cap"] = "media.audio";
      entry["on"] = true;
      entries.push_back(std::move(entry));
      added = true;
    }
  }
  Json& properties = fields::ensure_member(clip, "properties", Json::object());
  if (properties.is_object() && !fields::has_member(properties, key)) {
    Json property = Json::object();
    property["keyframes"] = Json::array();
    property["static"] = 0.0;
    properties[key] = std::move(property);
    added = true;
  }
  return added;
}

}  // namespace lt::engine
