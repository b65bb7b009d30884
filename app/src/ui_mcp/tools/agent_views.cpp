#include "lt/app/ui_mcp/tools/agent_views.hpp"

#include <fmt/format.h>

#include <cctype>

#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/headless_console.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/units/json_fingerprint.hpp"
#include "lt/units/selectors/selector.hpp"

namespace lt::app {

std::string document_json_text(const App& app) {
  if (!app.document) return std::string(kNoDocumentRevision);
  return json_fingerprint(*app.document);
}

Json ui_state_json(const App& app) {
  Json state = Json::object();
  state["revision"] = document_json_text(app);
  const Json console = console_state_json(app);
  for (auto& [name, value] : console.items()) state[name] = value;
  state["videoDecoders"] = Json{{"h264", app.video_decoders[0]}, {"hevc", app.video_decoders[1]}};
  return state;
}

Json project_listing_json(const App& app) {
  Json objects = Json::array();
  for (const TimelineRow& row : app.timeline_rows) {
    Json entry = Json::object();
    entry["id"] = row.id;
    entry["name"] = row.name;
    entry["kind"] = row.kind;
    entry["track"] = row.track;
    entry["start"] = six_decimal(row.start);
    entry["length"] = six_decimal(row.length);
    if (row.parent_id) entry["parent"] = *row.parent_id;
    objects.push_back(std::move(entry));
  }
  Json tracks = Json::array();
  for (std::size_t k = 0; k < app.tracks.ids.size(); ++k) {
    Json track = Json::object();
    track["id"] = app.tracks.ids[k];
    track["label"] = k < app.tracks.labels.size() ? app.tracks.labels[k] : std::string();
    track["audio"] = k < app.tracks.audio.size() && app.tracks.audio[k];
    tracks.push_back(std::move(track));
  }
  Json listing = Json::object();
  listing["comp"] = app.comp_name;
  listing["objects"] = std::move(objects);
  listing["comps"] = app.comp_list;
  listing["tracks"] = std::move(tracks);
  return listing;
}

Json agent_context_json(const App& app) {
  Json history = Json::object();
  history["canUndo"] = engine::can_undo(app.history);
  history["canRedo"] = engine::can_redo(app.history);
  history["steps"] = engine::history_len(app.history);
  Json context = Json::object();
  context["document"] = app.document.has_value();
  context["revision"] = document_json_text(app);
  context["dirty"] = app.unsaved_changes;
  context["activeDraft"] = app.edit_transaction.has_value();
  context["selection"] = selected_object_ids(app);
  context["history"] = std::move(history);
  context["project"] = project_display_name(app);
  if (app.unsaved_changes) {
    context["warning"] = "the open project has unsaved work; do not replace it without the person";
  }
  return context;
}

units::DesignResult<std::vector<std::string>> resolve_object_selector(const App& app, std::string_view text) {
  for (const TimelineRow& row : app.timeline_rows) {
    if (row.id == text) return std::vector<std::string>{row.id};
  }
  std::vector<units::SelectorObject> objects;
  objects.reserve(app.timeline_rows.size());
  const std::vector<std::string> selected = selected_object_ids(app);
  for (const TimelineRow& row : app.timeline_rows) {
    units::SelectorObject object;
    object.id = row.id;
    object.name = row.name;
    for (const char c : row.kind) object.type += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    object.selected = std::find(selected.begin(), selected.end(), row.id) != selected.end();
    object.parent = row.parent_row;
    objects.push_back(std::move(object));
  }
  auto matched = units::parse_selector_or_refuse(text, objects);
  if (!matched) return units::refused(matched.error());
  if (matched->empty()) {
    return units::refused(
        {units::refusal_codes::no_match, fmt::format("nothing in the open comp matches {}", text),
         Json{{"id", "an object id from lumatrope_list"}, {"selector", "a selector such as text or #title"}},
         Json("#title")});
  }
  std::vector<std::string> ids;
  for (const std::size_t index : *matched) ids.push_back(objects[index].id);
  return ids;
}

}  // namespace lt::app
