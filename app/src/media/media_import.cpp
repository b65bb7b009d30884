#include "lt/app/media/media_import.hpp"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "lt/app/media/audio.hpp"
#include "lt/app/media/media_reader.hpp"
#include "lt/app/media/media_sniff.hpp"
#include "lt/app/media/still_images.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/clips.hpp"

namespace lt::app::media {
namespace {

constexpr double kDefaultLengthFrames = 90;

std::string display_name(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string name = path_text(p.filename());
  return name.empty() ? path : name;
}

std::string_view kind_text(engine::MediaKind kind) {
  switch (kind) {
    case engine::MediaKind::Video:
      return "video";
    case engine::MediaKind::Audio:
      return "audio";
    default:
      return "image";
  }
}

double frame_rate_of(double fps) { return fps > 0.1 ? fps : 30.0; }

double number_or(const Json* value, double fallback) {
  return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

std::string plural(size_t n, std::string_view one, std::string_view many) { return std::string(n == 1 ? one : many); }

bool needs_decoder(const engine::CodecDecision& verdict, const MediaImportSession& session) {
  if (verdict.decoding != engine::CodecDecoding::Platform) return false;
  const std::string& label = verdict.codec;
  if (label.starts_with("HEVC") || label.starts_with("H.265") || label.starts_with("HEIC"))
    return !session.hevc_decoder;
  if (label.starts_with("H.264")) return !session.h264_decoder;
  return false;
}

}  // namespace

std::optional<double> media_duration_seconds(const std::string& path, std::string_view kind) {
  std::optional<double> seconds;
  if (kind == "video") {
    MediaReader reader = new_media_reader();
    if (auto info = probe_video_routed(reader, path)) seconds = info->duration;
  } else if (kind == "audio") {
    if (auto reader = decode_audio_file(path); reader && reader->info().frames && reader->info().sample_rate > 0) {
      seconds = static_cast<double>(*reader->info().frames) / reader->info().sample_rate;
    }
  } else if (kind == "image") {
    seconds = animated_picture_seconds(path);
  }
  if (seconds && std::isfinite(*seconds) && *seconds > 0) return seconds;
  return std::nullopt;
}

void record_clip_media_facts(Json& scene, const std::string& clip_id, const std::string& path, std::string_view kind,
                             double fps) {
  if (kind == "video") {
    MediaReader reader = new_media_reader();
    auto info = probe_video_routed(reader, path);
    if (!info) return;
    if (info->duration > 0 && std::isfinite(info->duration)) {
      (void)engine::set_media_length(scene, clip_id, std::max(1.0, std::round(info->duration * frame_rate_of(fps))));
    }
    (void)engine::set_media_size(scene, clip_id, info->width, info->height);
  } else if (kind == "image") {
    if (auto size = image_file_size(path)) (void)engine::set_media_size(scene, clip_id, size->first, size->second);
    if (auto bounds = image_alpha_bounds(path)) {
      (void)engine::set_alpha_bounds(scene, clip_id, bounds->x, bounds->y, bounds->width, bounds->height);
    }
  }
}

MediaImportReport import_media_files(MediaImportSession& session, const std::vector<std::string>& paths) {
  MediaImportReport report;
  if (paths.empty() || session.project == nullptr) return report;
  Json& project = *session.project;
  for (const std::string& path : paths) {
    const engine::CodecDecision verdict = classify_media_file(path);
    const std::string name = display_name(path);
    if (!verdict.accepted) {
      report.refusals.emplace_back(name, verdict.refusal);
      continue;
    }
    const std::string kind(kind_text(verdict.kind));
    if (needs_decoder(verdict, session)) report.needs_component.push_back(name);
    const auto pooled = engine::add_media_to_pool(project, path, kind);
    if (!pooled.id) {
      // No clip is placed without its pool record.
      report.refusals.emplace_back(name, pooled.message);
      continue;
    }
    report.changed |= pooled.done();
    const std::string& media_id = *pooled.id;
    if (session.current_bin) {
      std::vector<engine::MediaBinEntry> bins;
      if (!pooled.done()) bins = engine::media_bins(project, media_id);
      if (std::find(bins.begin(), bins.end(), engine::MediaBinEntry(*session.current_bin)) == bins.end()) {
        bins.emplace_back(*session.current_bin);
        report.changed |= engine::remove_media_from_bin(project, media_id, bins).done();
      }
    }
    Json* scene = json_at_pointer(project, session.scene_pointer);
    const double frame_width = scene != nullptr ? number_or(find_member(*scene, "width"), 1920) : 1920;
    const double frame_height = scene != nullptr ? number_or(find_member(*scene, "height"), 1080) : 1080;
    const auto [w, h] = placed_media_size(frame_width, frame_height, path);
    double length = kDefaultLengthFrames;
    if (auto seconds = media_duration_seconds(path, kind)) {
      length = std::max(1.0, std::round(*seconds * frame_rate_of(session.fps)));
    }
    std::optional<std::string> clip_id;
    if (scene != nullptr) {
      const double left = number_or(find_member(*scene, "ppf"), 1.0) * session.playhead;
      const auto track = kind == "audio" ? engine::find_free_audio_track(*scene, left, length)
                                         : engine::find_free_track(*scene, left, length);
      if (track) {
        engine::NewObjectPlacement placement;
        placement.x = 0.5;
        placement.y = 0.5;
        placement.width = w;
        placement.height = h;
        placement.start_frame = session.playhead;
        placement.duration = length;
        const auto placed = engine::place_media_clip(*scene, *track, path, kind, media_id, placement);
        if (placed.done()) {
          report.changed = true;
          ++report.imported;
          if (placed.id) {
            record_clip_media_facts(*scene, *placed.id, path, kind, session.fps);
            report.clip_ids.push_back(*placed.id);
          }
          continue;
        }
      }
    }
    report.refusals.emplace_back(name, "there was no room for it on any track");
  }
  const size_t k = report.imported;
  const size_t r = report.refusals.size();
  if (k > 0 && r == 0) report.reply = fmt::format("imported {} file{}", k, plural(k, "", "s"));
  if (k > 0 && r > 0) report.reply = fmt::format("imported {}, refused {}", k, r);
  if (k == 0 && r > 0) report.reply = fmt::format("{} file{} could not be imported", r, plural(r, "", "s"));
  const size_t n = report.needs_component.size();
  const bool notice_shown = session.component_notice_shown != nullptr && *session.component_notice_shown;
  if (n > 0 && !notice_shown) {
    if (session.component_notice_shown != nullptr) *session.component_notice_shown = true;
    report.reply =
        fmt::format("{} {} {} a Windows component to play", n, plural(n, "clip", "clips"), plural(n, "needs", "need"));
    if (session.window) {
      ImportPopup popup;
      popup.title = "These clips need a Windows component";
      popup.body = fmt::format("{} imported {} cannot play on this PC yet.", n, plural(n, "clip", "clips"));
      popup.detail = fmt::format("Install the free HEVC component; nothing needs re-importing.\n{}",
                                 fmt::join(report.needs_component, " \u00B7 "));
      popup.first_button = "Get it";
      popup.second_button = "Not now";
      popup.link = std::string(kHevcComponentLink);
      report.reply = popup.body;
      report.popups.push_back(std::move(popup));
    }
  }
  if (r > 0 && session.window) {
    ImportPopup popup;
    popup.title = "Some files could not be imported";
    popup.body = fmt::format("{} {} could not be imported.", r, plural(r, "file", "files"));
    std::vector<std::string> lines;
    for (const auto& [file, reason] : report.refusals) lines.push_back(file + "\n    " + reason);
    popup.detail = fmt::format("{}", fmt::join(lines, "\n\n"));
    popup.first_button = "OK";
    report.reply = popup.body;
    report.popups.push_back(std::move(popup));
  }
  return report;
}

Json write_pool_item(const Json& project, size_t index) {
  const std::vector<engine::MediaRecord> pool = engine::read_media_pool(project);
  const engine::MediaRecord& record = pool.at(index);
  Json item = Json::object();
  item["index"] = index;
  item["id"] = record.id;
  item["name"] = record.name;
  item["path"] = record.path;
  item["kind"] = record.kind;
  Json dimensions = nullptr;
  if (record.kind == "image") {
    if (auto size = image_file_size(record.path)) dimensions = Json::array({size->first, size->second});
  } else if (record.kind == "video") {
    if (auto size = probe_video_size(record.path)) dimensions = Json::array({size->first, size->second});
  }
  item["dimensions"] = dimensions;
  const auto seconds = media_duration_seconds(record.path, record.kind);
  item["durationSeconds"] = seconds ? Json(*seconds) : Json(nullptr);
  std::error_code error;
  item["available"] = std::filesystem::is_regular_file(record.path, error);
  return item;
}

Json write_pool_output(const Json* project, const std::optional<std::vector<std::string>>& imported,
                       const std::vector<std::string>& clips) {
  Json items = Json::array();
  if (project != nullptr) {
    const auto pool = engine::read_media_pool(*project);
    for (size_t i = 0; i < pool.size(); ++i) {
      if (imported && std::find(imported->begin(), imported->end(), pool[i].path) == imported->end()) continue;
      items.push_back(write_pool_item(*project, i));
    }
  }
  Json out = Json::object();
  if (!imported) {
    out["count"] = items.size();
    out["items"] = std::move(items);
    return out;
  }
  out["imported"] = std::move(items);
  Json ids = Json::array();
  for (const std::string& id : clips) ids.push_back(id);
  out["clips"] = std::move(ids);
  return out;
}

}  // namespace lt::app::media
