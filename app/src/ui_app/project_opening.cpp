#include "lt/app/ui_app/project_opening.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <iostream>

#include "../modes/scene_read_text.hpp"
#include "lt/app/host/text_rules.hpp"
#include "lt/app/modes/scene_pointers.hpp"
#include "lt/app/persistence/preferences_store.hpp"
#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/derived_state.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/validation/document_validation.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/units/stored/stored_document.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

std::string text_or(const Json& object, std::string_view name, std::string fallback) {
  if (!object.is_object()) return fallback;
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::move(fallback);
}

bool has_visible_text(std::string_view text) { return !trim_unicode_space(text).empty(); }

std::vector<std::string> comp_names(const Json& document, const std::string& comp_name) {
  std::vector<std::string> names;
  const auto timelines = document.is_object() ? document.find("timelines") : document.end();
  if (timelines == document.end() || !timelines->is_array()) return {comp_name};
  for (const Json& timeline : *timelines) names.push_back(text_or(timeline, "name", "timeline"));
  return names;
}

}  // namespace

std::uint64_t comp_index_of(std::string_view pointer) {
  const auto last = pointer.rfind('/');
  if (last == std::string_view::npos || last == 0) return 0;
  const auto before = pointer.rfind('/', last - 1);
  if (before == std::string_view::npos) return 0;
  std::string_view part = pointer.substr(before + 1, last - before - 1);
  if (part.starts_with('+')) part.remove_prefix(1);
  std::uint64_t value = 0;
  const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size()) return 0;
  return value;
}

Result<App> open_project_file(std::string ui_font_bytes, const fs::path& path) {
  auto text = platform::read_utf8_file(path);
  if (!text) return failure(path.string() + ": " + text.error());
  auto value = parse_json(*text);
  if (!value) return failure("not JSON: " + value.error());
  return open_scene_as_app(std::move(ui_font_bytes), std::move(*value), path);
}

Result<App> open_scene_as_app(std::string ui_font_bytes, Json value, std::optional<fs::path> project_path) {
  auto opened = units::open_document_value(std::move(value));
  if (!opened) return failure(opened.error());
  Json document = std::move(*opened);
  engine::add_audio_levels_in_document(document);
  const std::size_t soft_edges = engine::repair_soft_edges(document);

  auto comps = read_project_comps(document);
  if (!comps) return failure(comps.error());
  const Json* scene_value = json_at_pointer(document, comps->pointer);
  if (scene_value == nullptr) return failure("the scene moved while reading it");
  auto scene = engine::read_scene_model(*scene_value);
  if (!scene) return failure("not a scene: " + scene_read_reason(scene.error()));

  std::string file_label = "(in memory)";
  if (project_path) {
    const std::string name = project_path->filename().string();
    if (platform::is_valid_utf8(name)) file_label = name;
  }
  const std::string label = comps->name.empty() ? file_label : file_label + " - " + comps->name;

  App app = build_app_state(std::move(ui_font_bytes), 0);
  adopt_scene_model(app, *scene);
  const std::string top_name = text_or(document, "name", "");
  app.project_name = has_visible_text(top_name) ? top_name : file_label;
  app.comp_name = comps->name.empty() ? "timeline" : comps->name;
  app.comp_list = comp_names(document, app.comp_name);
  app.comp_index = comp_index_of(comps->pointer);

  if (project_path) {
    print_status_line(fmt::format("opened     : {} - {} tracks, {} clips, ppf {}, {} fps", label, app.tracks.count,
                                  app.timeline_rows.size(), app.ppf, app.fps));
    if (!comps->name.empty()) print_status_line("timeline   : " + comps->name);
  }
  const engine::ValidationReport report = engine::validate_document(document);
  for (const auto* list : {&report.problems, &report.notes}) {
    for (const engine::ValidationEntry& entry : *list) {
      // Through the status stream: under --mcp standard output is the protocol channel.
      print_status_line(fmt::format("document   : {} - {}", entry.path, entry.message));
    }
  }
  // The problems stay in the reply when soft edges were merged too: both are worth knowing.
  std::vector<std::string> replies;
  if (!report.problems.empty()) {
    replies.push_back(
        fmt::format("this project has {} problem(s) - {}", report.problems.size(), engine::validation_summary(report)));
  }
  if (soft_edges > 0) replies.push_back(fmt::format("soft edge merged ({})", soft_edges));
  app.reply = fmt::format("{}", fmt::join(replies, "; "));

  engine::push_history_snapshot(app.history, document);
  app.document = std::move(document);
  app.scene_path = comps->pointer;
  replace_scene(app, std::make_shared<const engine::SceneModel>(std::move(*scene)));
  app.project_path = std::move(project_path);
  const Json* opened_scene = json_at_pointer(*app.document, app.scene_path);
  if (opened_scene != nullptr && opened_scene->is_object() && opened_scene->contains("guides")) {
    app.guides = (*opened_scene)["guides"];
  }
  ++app.project_generation;
  refresh_derived_state(app);
  return app;
}

void start_new_project(App& app) {
  ++app.project_generation;
  app.launcher_open = false;
  app.history = engine::history_new();
  app.saved_serial.reset();
  app.project_path.reset();
  app.stale_scopes.clear();
  app.field_kind = kNoField;
  app.field_editor.clear();
  app.param_edit.reset();
  app.active_row.reset();
  app.selected_rows.clear();

  const auto video = std::clamp<std::int64_t>(app.prefs.settings.videoTracks, 1, 99);
  const auto audio = std::clamp<std::int64_t>(app.prefs.settings.audioTracks, 0, 99);
  const auto track_list = [](std::string_view prefix, std::int64_t count) {
    Json list = Json::array();
    for (std::int64_t k = 1; k <= count; ++k) {
      Json track = Json::object();
      track["id"] = fmt::format("{}{}", prefix, k);
      track["enabled"] = true;
      track["clips"] = Json::array();
      list.push_back(std::move(track));
    }
    return list;
  };
  Json scene = Json::object();
  scene["ppf"] = 4;
  scene["sceneFps"] = app.fps;
  scene["duration"] = static_cast<std::int64_t>(std::llround(std::max(app.fps, 1.0) * 10.0));
  scene["timelineWidth"] = app.comp_width;
  scene["timelineHeight"] = app.comp_height;
  scene["width"] = app.comp_width;
  scene["height"] = app.comp_height;
  scene["tracks"] = track_list("track_v", video);
  scene["audioTracks"] = track_list("atrack_", audio);
  Json comp = Json::object();
  comp["id"] = "tl1";
  comp["name"] = "Comp 1";
  comp["scene"] = std::move(scene);
  Json project = Json::object();
  project["kelverproj"] = 2;
  project["id"] = "untitled";
  project["name"] = "Untitled";
  project["lastTimelineId"] = "tl1";
  project["timelines"] = Json::array({std::move(comp)});

  app.scene_path = "/timelines/0/scene";
  app.document = std::move(project);
  app.unsaved_changes = true;
  app.stale_scopes.insert("project");
  reproject_document(app);
  app.project_name = "Untitled";
  app.comp_name = "Comp 1";
  app.comp_list = {app.comp_name};
  app.comp_index = 0;
  app.playhead = 0;
  app.scroll_v = 0;
  app.scroll_a = 0;
  refresh_derived_state(app);
  engine::push_history_snapshot(app.history, *app.document);
}

void start_clean_project(App& app) {
  start_new_project(app);
  app.unsaved_changes = false;
  app.stale_scopes.clear();
  (void)mark_history_clean(app);
}

std::optional<std::int64_t> mark_history_clean(App& app) {
  if (engine::history_len(app.history) != 1 || engine::history_index(app.history) != 0 || !app.document) {
    return std::nullopt;
  }
  const auto snapshot = engine::current_snapshot(app.history);
  if (!snapshot || *snapshot != *app.document) return std::nullopt;
  app.saved_serial = engine::current_snapshot_serial(app.history);
  return app.saved_serial;
}

}  // namespace lt::app

namespace lt::app {

void move_project_into(App& app, App&& opened) {
  app.document = std::move(opened.document);
  app.history = std::move(opened.history);
  app.saved_serial = opened.saved_serial;
  app.unsaved_changes = opened.unsaved_changes;
  app.edit_transaction.reset();
  app.history_before_transaction.reset();
  app.project_name = std::move(opened.project_name);
  app.project_path = std::move(opened.project_path);
  ++app.project_generation;
  app.scene_path = std::move(opened.scene_path);
  app.comp_index = opened.comp_index;
  app.comp_name = std::move(opened.comp_name);
  app.comp_width = opened.comp_width;
  app.comp_height = opened.comp_height;
  app.fps = opened.fps;
  app.comp_duration = opened.comp_duration;
  app.marks = opened.marks;
  app.scene = std::move(opened.scene);
  app.stale_scopes.clear();
  app.comp_list = std::move(opened.comp_list);
  app.guides = std::move(opened.guides);
  app.timeline_rows = std::move(opened.timeline_rows);
  app.tracks = std::move(opened.tracks);
  app.ppf = opened.ppf;
  app.active_row.reset();
  app.selected_rows.clear();
  app.selected_item.reset();
  app.playhead = 0;
  refresh_derived_state(app);
}

}  // namespace lt::app
