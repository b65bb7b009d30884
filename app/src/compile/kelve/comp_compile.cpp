#include <cmath>
#include <set>

#include "compile_args.hpp"
#include "lt/app/compile/kelve/kelve_compiler.hpp"
#include "payload_numbers.hpp"
#include "track_masks.hpp"
#include "transitions/kelve_transitions.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

// Sampled tracks may reach this far past the composition's end and before its start.
constexpr double kSampleHandleFrames = 600;

bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Working members the payload never carries: sampling notes become warnings, refusals sentences,
// on every object placed (mask copies and transitions too, whose children lifted theirs).
void settle_object(Json& object, KelveResult& result) {
  if (!object.is_object()) return;
  if (object.contains("_warnings")) {
    for (const Json& note : object["_warnings"]) {
      if (note.is_string()) result.warnings.push_back(note.get<std::string>());
    }
    remove_member_moving_last(object, "_warnings");
  }
  if (object.contains("_refused")) {
    Json refused = std::move(object["_refused"]);
    remove_member_moving_last(object, "_refused");
    if (refused.is_array()) {
      for (const Json& sentence : refused) {
        if (sentence.is_string()) result.unsupported.push_back(sentence.get<std::string>());
      }
    }
  }
}

void parent_check(KelveResult& result) {
  std::set<std::string> ids;
  for (const Json& object : result.objects) {
    if (object.is_object() && object.contains("id") && object["id"].is_string())
      ids.insert(object["id"].get<std::string>());
  }
  std::vector<std::string> sentences;
  for (Json& object : result.objects) {
    if (!object.is_object() || !object.contains("parent_id") || !object["parent_id"].is_string()) continue;
    const std::string parent = object["parent_id"].get<std::string>();
    if (ids.contains(parent)) continue;
    remove_member_moving_last(object, "parent_id");
    const std::string id = object.contains("id") && object["id"].is_string() ? object["id"].get<std::string>() : "?";
    sentences.push_back(fmt::format(
        "{}: its parent {} is not part of this send, so it is sent without the parent's transform", id, parent));
  }
  result.unsupported.insert(result.unsupported.end(), sentences.begin(), sentences.end());
}

void compile_video_clip(const ClipModel& clip, const engine::TrackModel& track, const CompileArgs& args,
                        KelveResult& result) {
  const double divisor = args.ppf();
  if (clip.hidden || !(clip.left / divisor + clip.duration > 0 || std::isnan(clip.left / divisor + clip.duration))) {
    return;
  }
  if (clip.asMask) return;
  if (clip.mediaKind == std::optional<std::string>("audio")) {
    if (auto entry = audio_clip_entry(clip, args.scope->ppf, 0, *args.project_folder))
      result.audio.push_back(std::move(*entry));
    return;
  }
  auto compiled = compile_object(clip, args);
  if (!compiled) {
    result.unsupported.push_back(fmt::format("{}: {}", clip.id, compiled.error()));
    return;
  }
  if (clip.mediaKind == std::optional<std::string>("video")) {
    const std::int64_t source_in = round_i64(clip.sourceIn);
    if (source_in >= 1) {
      const std::int64_t length = std::max<std::int64_t>(round_i64(clip.duration), 1);
      Json trim = Json::object();
      trim["clipId"] = clip.id;
      trim["source_in"] = int_json(source_in);
      trim["source_out"] = int_json(source_in + length);
      trim["comp_length"] = int_json(length - 1);
      result.post_send_trims.push_back(std::move(trim));
    }
  }
  Json object = std::move(*compiled);
  settle_object(object, result);
  result.objects.push_back(std::move(object));
  for (MaskItem& item : track_mask_copies(track.id, args.scene->tracks, args)) {
    if (auto* sentence = std::get_if<std::string>(&item)) {
      result.unsupported.push_back(std::move(*sentence));
      continue;
    }
    Json copy = std::move(std::get<Json>(item));
    settle_object(copy, result);
    result.objects.push_back(std::move(copy));
  }
}

}  // namespace

Result<std::string> resolve_media_path(std::string_view stored, const std::filesystem::path& project_folder) {
  namespace fs = std::filesystem;
  const fs::path given(stored);
  const fs::path joined = given.is_absolute() || project_folder.empty() ? given : project_folder / given;
  std::error_code error;
  if (!joined.is_absolute()) return failure(fmt::format("no file at {}", joined.string()));
  const fs::path resolved = fs::canonical(joined, error);
  if (error || !fs::is_regular_file(resolved, error)) return failure(fmt::format("no file at {}", joined.string()));
  return resolved.string();
}

std::optional<Json> audio_clip_entry(const ClipModel& clip, double ppf, size_t track_index,
                                     const std::filesystem::path& project_folder) {
  if (!clip.mediaPath || is_blank(*clip.mediaPath)) return std::nullopt;
  auto path = resolve_media_path(*clip.mediaPath, project_folder);
  if (!path) return std::nullopt;
  const double divisor = ppf > 0 ? ppf : 1.0;
  const std::int64_t frames = std::max<std::int64_t>(round_i64(clip.duration), 1);
  std::int64_t source_in = std::max<std::int64_t>(round_i64(clip.sourceIn), 0);
  std::int64_t record = round_i64(clip.left / divisor);
  std::int64_t length = frames;
  // A clip that starts before frame 0 loses the frames it spends there, in the media as on the timeline.
  if (record < 0) {
    source_in += -record;
    length = std::max<std::int64_t>(frames + record, 1);
    record = 0;
  }
  Json entry = Json::object();
  entry["kind"] = "audio";
  entry["clipId"] = clip.id;
  entry["path"] = *path;
  entry["track"] = static_cast<std::uint64_t>(track_index + 1);
  entry["record_frame"] = int_json(record);
  entry["duration_frames"] = int_json(length);
  entry["source_in"] = int_json(source_in);
  entry["source_out"] = int_json(source_in + length);
  return entry;
}

KelveResult kelve_comp(const engine::SceneModel& scene, FontCatalogue& fonts,
                       const std::filesystem::path& project_folder) {
  KelveResult result;
  CompileArgs args;
  args.scope = &scene;
  args.scene = &scene;
  args.width = static_cast<float>(scene.width);
  args.height = static_cast<float>(scene.height);
  args.fonts = &fonts;
  args.project_folder = &project_folder;
  args.frame_cap = engine::render_frame_range(scene).second + 2 * kSampleHandleFrames;

  for (const engine::TrackModel& track : scene.tracks) {
    if (!track.enabled) continue;
    std::vector<std::string> sentences;
    auto items = kelve_transitions(track, args, sentences);
    result.unsupported.insert(result.unsupported.end(), sentences.begin(), sentences.end());
    for (TrackItem& item : items) {
      if (Json* finished = std::get_if<Json>(&item)) {
        settle_object(*finished, result);
        result.objects.push_back(std::move(*finished));
        continue;
      }
      compile_video_clip(std::get<ClipModel>(item), track, args, result);
    }
  }
  parent_check(result);
  for (size_t index = 0; index < scene.audio_tracks.size(); ++index) {
    const engine::TrackModel& track = scene.audio_tracks[index];
    if (!track.enabled) continue;
    for (const ClipModel& clip : track.clips) {
      auto entry = audio_clip_entry(clip, scene.ppf, index, project_folder);
      if (clip.hidden) {
        if (entry) {
          result.unsupported.push_back(
              fmt::format("{}: a disabled audio clip was not sent (clip.enable turns it on)", clip.id));
        }
        continue;
      }
      if (entry)
        result.audio.push_back(std::move(*entry));
      else
        result.unsupported.push_back(fmt::format("{}: an audio clip with no file behind it", clip.id));
    }
  }
  return result;
}

}  // namespace lt::app::kelve
