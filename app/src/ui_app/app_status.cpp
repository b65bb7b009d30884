#include "lt/app/ui_app/app_status.hpp"

#include <atomic>
#include <iostream>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/persistence/preferences_store.hpp"
#include "lt/app/ui_app/list_rules.hpp"
#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {

std::atomic<int> g_status_to_err{-1};  // -1 not settled yet

}  // namespace

std::string project_display_name(const App& app) {
  const std::string_view trimmed = trim_unicode_space(app.project_name);
  if (!trimmed.empty() && app.project_name != "Untitled") return std::string(trimmed);
  if (app.project_path) {
    const std::string stem = app.project_path->stem().string();
    if (platform::is_valid_utf8(stem)) return stem;
  }
  return "Untitled";
}

std::optional<std::filesystem::path> recovered_folder() {
  auto folder = preferences_folder();
  if (!folder) return std::nullopt;
  return *folder / "recovered";
}

bool several_selected(const App& app) { return (app.active_row ? 1U : 0U) + app.selected_rows.size() > 1; }

void settle_status_line_stream(std::span<const std::string> args) {
  bool to_err = false;
  for (const std::string& arg : args) to_err = to_err || arg == "--mcp" || arg == "--dev";
  int unset = -1;
  g_status_to_err.compare_exchange_strong(unset, to_err ? 1 : 0);
}

void print_status_line(std::string_view line) {
  std::ostream& out = g_status_to_err.load() == 1 ? std::cerr : std::cout;
  out << line << "\n";
}

std::vector<std::string> selected_object_ids(const App& app) {
  std::vector<std::string> ids;
  const auto add = [&](std::size_t index) {
    if (index < app.timeline_rows.size()) ids.push_back(app.timeline_rows[index].id);
  };
  if (app.active_row) add(*app.active_row);
  for (std::size_t index : app.selected_rows) add(index);
  return ids;
}

Json containers_view_json(const App& app) {
  Json view = Json::object();
  view["version"] = 1;
  if (!app.active_row || *app.active_row >= app.timeline_rows.size()) {
    view["selected"] = false;
    return view;
  }
  const TimelineRow& row = app.timeline_rows[*app.active_row];
  view["selected"] = true;
  view["kind"] = row.kind;
  view["params"] = shipped_parameter_rows(engine::params_for_object_kind(app.param_registry, row.kind));
  const Json* containers = nullptr;
  if (app.selected_clip_json && app.selected_clip_json->is_object()) {
    const auto found = app.selected_clip_json->find("containers");
    if (found != app.selected_clip_json->end()) containers = &*found;
  }
  view["entries"] = containers ? *containers : Json(nullptr);
  return view;
}

}  // namespace lt::app
