#include <algorithm>

#include "lt/app/export/export_jobs.hpp"
#include "lt/app/ui_app/app.hpp"
#include "lt/units/json_fingerprint.hpp"

namespace lt::app {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

bool is_export_running_decision(const Popup& popup) { return popup.kind == kExportRunningKind; }

}  // namespace

void refresh_export_context(App& app) {
  if (!app.scene) return;
  std::string comp = trimmed(app.comp_name);
  if (comp.empty()) comp = "Comp";
  ExportContext context = export_context_from_scene(*app.scene, comp, app.playhead);
  if (app.marks) context.marks = app.marks;
  app.exports.panel.context = std::move(context);
  app.exports.document_fingerprint = app.document ? json_fingerprint(*app.document) : std::string();
  ExportSettings& settings = app.exports.panel.settings;
  if (settings.name.empty()) settings.name = comp;
  if (settings.dir.empty() && app.project_path && app.project_path->has_parent_path()) {
    settings.dir = app.project_path->parent_path().string();
  }
}

bool confirm_quit_while_exporting(App& app) {
  if (!app.exports.job) return true;
  const bool shown = app.popup && is_export_running_decision(*app.popup);
  const bool waiting = std::any_of(app.popup_queue.begin(), app.popup_queue.end(), is_export_running_decision);
  if (shown || waiting) return false;
  Popup decision{std::string(kExportRunningKind), "Export is running", {}};
  app.reply = "Export is running";
  if (!app.popup) {
    app.popup = std::move(decision);
  } else {
    app.popup_queue.push_back(std::move(decision));
  }
  return false;
}

bool request_window_close(App& app) {
  if (!confirm_quit_while_exporting(app)) return false;
  // A value being typed is kept as typed: closing with it open would drop it unseen.
  if (app.param_edit) return false;
  if (app.unsaved_changes) {
    app.reply = "save changes to " + (app.project_name.empty() ? std::string("Untitled") : app.project_name) +
                " before quitting?";
    Popup ask{"save-before-quit", "Save changes?", app.project_path.value_or(std::filesystem::path())};
    if (!app.popup) {
      app.popup = std::move(ask);
    } else {
      app.popup_queue.push_back(std::move(ask));
    }
    return false;
  }
  return true;
}

}  // namespace lt::app
