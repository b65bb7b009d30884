#include "lt/app/ui_app/app_construction.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>

#include "lt/app/host/resource_files.hpp"
#include "lt/app/persistence/preferences_store.hpp"
#include "lt/units/json.hpp"

namespace lt::app {
namespace {

constexpr std::uint32_t kFixtureColours[] = {0xcca633, 0x589c62, 0xc96f35, 0x37979c, 0x976cc4};

std::atomic<std::uint64_t> g_scene_counter{0};

std::size_t fixture_track_count(std::uint64_t synthetic_clips) {
  if (synthetic_clips == 0) return 1;
  return synthetic_clips <= 3 ? 3 : 12;
}

std::vector<TimelineRow> fixture_rows(std::uint64_t count, std::size_t tracks) {
  std::vector<TimelineRow> rows;
  rows.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    TimelineRow row;
    row.id = "fixture_" + std::to_string(i);
    row.name = "Clip " + std::to_string(i + 1);
    row.kind = "shape";
    row.track = static_cast<std::size_t>(i % tracks);
    row.start = static_cast<double>((i * 137) % 1800);
    row.length = static_cast<double>(40 + (i * 17) % 90);
    row.colour = kFixtureColours[i % 5];
    rows.push_back(std::move(row));
  }
  return rows;
}

// A size read from a scene: rounded, at least 1, at most the 32-bit range.
std::uint32_t size_from(double value) {
  if (!std::isfinite(value)) return value > 0 ? UINT32_MAX : 1;
  const double rounded = std::round(value);
  if (rounded < 1) return 1;
  if (rounded >= 4294967295.0) return UINT32_MAX;
  return static_cast<std::uint32_t>(rounded);
}

void add_track_rows(App& app, const engine::TrackModel& track, std::size_t track_index,
                    std::optional<std::size_t> parent, double ppf, std::size_t depth) {
  for (const engine::ClipModel& clip : track.clips) {
    TimelineRow row;
    row.id = clip.id;
    row.name = clip.label.empty() ? clip.id : clip.label;
    row.kind = clip.objectType;
    row.track = track_index;
    row.parent_row = parent;
    row.parent_id = clip.parentId;
    row.start = clip.left / ppf;
    row.length = clip.duration;
    row.colour = kFixtureColours[app.timeline_rows.size() % 5];
    const std::size_t index = app.timeline_rows.size();
    app.timeline_rows.push_back(std::move(row));
    // Group nesting is bounded by the reader; the depth guard keeps a hand-made model from running away.
    if (depth < 64) {
      for (const engine::TrackModel& nested : clip.tracks)
        add_track_rows(app, nested, track_index, index, ppf, depth + 1);
    }
  }
}

void apply_layout_prefs(App& app) {
  const WorkspacePrefs& w = app.prefs.workspace;
  app.win_w = w.windowWidth;
  app.win_h = w.windowHeight;
  app.left_w = std::clamp(w.leftWidth, 280.0F, 520.0F);
  app.right_w = std::clamp(w.rightWidth, 280.0F, 520.0F);
}

}  // namespace

std::uint64_t scene_counter() { return g_scene_counter.load(std::memory_order_acquire); }

void replace_scene(App& app, std::shared_ptr<const engine::SceneModel> scene) {
  app.scene = std::move(scene);
  g_scene_counter.fetch_add(1, std::memory_order_acq_rel);
}

TrackLists fixture_track_lists(std::size_t video, std::size_t audio) {
  TrackLists lists;
  lists.count = video + audio;
  lists.video = video;
  for (std::size_t k = 0; k < lists.count; ++k) {
    lists.ids.push_back("fixture_track_" + std::to_string(k));
    lists.labels.emplace_back();
    lists.enabled.push_back(true);
    lists.locked.push_back(false);
    lists.audio.push_back(k >= video);
    lists.expansion.push_back(1);
  }
  return lists;
}

App new_app(std::uint64_t synthetic_clips) {
  App app;
  const std::size_t tracks = fixture_track_count(synthetic_clips);
  app.tracks = fixture_track_lists(tracks, 0);
  app.timeline_rows = fixture_rows(synthetic_clips, tracks);
  app.draft_gate.threshold_ms = developer_switches().draft_threshold_ms;
  return app;
}

engine::ParamCatalogue load_param_registry() {
  engine::ParamCatalogue rows;
  if (auto text = read_resource_file("schema/registry.json")) {
    if (auto parsed = engine::param_catalogue_from_text(*text)) rows = std::move(*parsed);
  }
  if (rows.empty()) {
    if (auto parsed = engine::param_catalogue_from_text(engine::builtin_param_registry_text()))
      rows = std::move(*parsed);
  }
  if (rows.empty()) {
    std::error_code ignored;
    std::cerr << "registry   : schema/registry.json NOT FOUND from " << std::filesystem::current_path(ignored).string()
              << " or the executable -- no object will show any parameter\n";
  }
  return rows;
}

App build_app_state(std::string ui_font_bytes, std::uint64_t synthetic_clips) {
  App app = new_app(synthetic_clips);
  if (synthetic_clips == 0) {
    app.param_registry = load_param_registry();
    if (auto folder = find_resource_dir("library")) {
      app.scene_templates_folder = *folder / "scene_templates";
      app.presets_folder = *folder / "presets";
    }
    app.video_decoders = video_decoder_support();
    app.prefs = load_preferences();
    const auto video = static_cast<std::size_t>(std::clamp<std::int64_t>(app.prefs.settings.videoTracks, 1, 99));
    const auto audio = static_cast<std::size_t>(std::clamp<std::int64_t>(app.prefs.settings.audioTracks, 1, 99));
    app.tracks = fixture_track_lists(video, audio);
  }
  apply_layout_prefs(app);
  app.autosave = new_autosave_state();
  app.ui_font_bytes = std::move(ui_font_bytes);
  app.mono_font_bytes = read_resource_file("assets/fonts/JetBrainsMono-Regular.ttf").value_or("");
  app.display_font_bytes = read_resource_file("assets/fonts/Bricolage-ExtraBold.ttf").value_or("");
  return app;
}

void adopt_scene_model(App& app, const engine::SceneModel& scene) {
  const std::size_t video = scene.tracks.size();
  const std::size_t audio = scene.audio_tracks.size();
  app.tracks = fixture_track_lists(std::max<std::size_t>(video, 0), audio);
  std::size_t index = 0;
  for (const auto* list : {&scene.tracks, &scene.audio_tracks}) {
    for (const engine::TrackModel& track : *list) {
      app.tracks.ids[index] = track.id;
      app.tracks.labels[index] = track.name;
      app.tracks.enabled[index] = track.enabled;
      app.tracks.locked[index] = track.locked;
      ++index;
    }
  }
  const double ppf = scene.ppf > 0 ? scene.ppf : 1.0;
  app.timeline_rows.clear();
  index = 0;
  for (const auto* list : {&scene.tracks, &scene.audio_tracks}) {
    for (const engine::TrackModel& track : *list) add_track_rows(app, track, index++, std::nullopt, ppf, 0);
  }
  app.ppf = scene.ppf;
  app.comp_duration = engine::scene_duration(scene);
  app.marks.reset();
  if (engine::has_work_area(scene)) app.marks = std::pair{*scene.work_start, *scene.work_end};
  app.comp_width = size_from(scene.width);
  app.comp_height = size_from(scene.height);
  app.fps = scene.fps > 0 ? scene.fps : 30.0;
}

}  // namespace lt::app
