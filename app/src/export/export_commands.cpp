#include <sys/stat.h>

#include <algorithm>

#include <fmt/format.h>

#include "lt/app/export/export_jobs.hpp"
#include "lt/app/export/job_records.hpp"
#include "lt/app/ui_app/app.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kStatusSuffix = ".lumatrope-export.json";
constexpr std::string_view kSourceSuffix = ".lumatrope-export-source.json";

bool is_plain_file(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  const auto root = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

Json plan_json(const ExportPlan& plan) {
  Json outputs = Json::array();
  for (std::size_t i = 0; i < plan.outputs.size() && i < 3; ++i) outputs.push_back(plan.outputs[i].string());
  Json out = Json::object();
  out["ok"] = true;
  out["summary"] = plan.summary;
  out["frames"] = plan.frames.size();
  out["files"] = plan.outputs.size();
  out["firstOutputs"] = std::move(outputs);
  out["existing"] = plan.existing;
  out["width"] = plan.width;
  out["height"] = plan.height;
  return out;
}

}  // namespace

Result<ExportPlan> plan_export_checked(const ExportPanelState& panel) {
  if (panel.settings_refused) return failure(std::string(kSettingsRefused));
  return plan_export(panel.settings, panel.context);
}

Result<std::filesystem::path> checked_job_path(const std::filesystem::path& job,
                                               std::span<const std::filesystem::path> allowed) {
  const std::string name = job.filename().string();
  const bool named = name.size() > kStatusSuffix.size() + 1 && name.front() == '.' && name.ends_with(kStatusSuffix);
  if (!named || !is_plain_file(job)) return failure(job.string() + " is not an export job record");
  const std::string stem = name.substr(0, name.size() - kStatusSuffix.size());
  const std::filesystem::path source = job.parent_path() / (stem + std::string(kSourceSuffix));
  if (!is_plain_file(source)) return failure(job.string() + " has no export source beside it");
  std::error_code error;
  const auto canonical = std::filesystem::weakly_canonical(job, error);
  if (error) return failure(job.string() + ": " + error.message());
  if (!allowed.empty() &&
      std::none_of(allowed.begin(), allowed.end(), [&](const auto& folder) { return inside(canonical, folder); })) {
    return failure(job.string() + " is outside the allowed folders");
  }
  return canonical;
}

bool handle_export_set(App& app, const Json& settings) {
  refresh_export_context(app);
  app.exports.panel.settings_refused = true;
  auto applied = apply_export_settings(app.exports.panel.settings, settings);
  if (!applied) {
    app.reply = applied.error();
    return false;
  }
  app.exports.panel.settings_refused = false;
  std::string keys;
  for (const std::string& key : *applied) keys += (keys.empty() ? "" : ", ") + key;
  app.reply = keys.empty() ? "export settings unchanged" : "export settings set: " + keys;
  return !applied->empty();
}

bool handle_export_plan(App& app) {
  refresh_export_context(app);
  auto plan = plan_export_checked(app.exports.panel);
  Json out = plan ? plan_json(*plan) : Json{{"ok", false}, {"why", plan.error()}};
  out["capabilities"] = export_capabilities_json();
  app.reply = compact_json_text(out);
  return false;
}

bool handle_export_run(App& app) {
  if (app.exports.panel.settings_refused) {
    app.reply = std::string(kSettingsRefused);
    return false;
  }
  if (auto queued = queue_export_job(app); !queued) {
    app.reply = queued.error();
    return false;
  }
  app.exports.panel.status = "rendering in background";
  app.reply = "rendering in background - job " + app.exports.job->status_path.string();
  return true;
}

bool handle_export_status(App& app, const std::filesystem::path& job, std::span<const std::filesystem::path> allowed) {
  auto path = checked_job_path(job, allowed);
  if (!path) {
    app.reply = path.error();
    return false;
  }
  auto record = read_json_record(*path);
  if (!record) {
    app.reply = record.error();
    return false;
  }
  const auto state = record_text(*record, "state");
  const bool live = state == std::optional<std::string>("queued") || state == std::optional<std::string>("running");
  const bool ours = app.exports.job && std::filesystem::weakly_canonical(app.exports.job->status_path) == *path;
  bool changed = false;
  if (live && !ours && record->is_object()) {
    (*record)["state"] = "interrupted";
    (*record)["phase"] = "interrupted";
    (*record)["terminal"] = true;
    (*record)["recoverable"] = true;
    (*record)["error"] = "export worker is no longer running; resume from its immutable snapshot";
    changed = static_cast<bool>(write_json_record(*path, *record));
  }
  app.reply = compact_json_text(*record);
  return changed;
}

bool handle_export_resume(App& app, const std::filesystem::path& job, std::span<const std::filesystem::path> allowed) {
  auto path = checked_job_path(job, allowed);
  if (!path) {
    app.reply = path.error();
    return false;
  }
  if (auto resumed = resume_export_job(app, *path); !resumed) {
    app.reply = resumed.error();
    return false;
  }
  app.reply = "resumed export job " + path->string();
  return true;
}

bool handle_export_stop(App& app) {
  if (!app.exports.job) {
    app.reply = "no render is running";
    return false;
  }
  app.exports.job->cancel->store(true);
  app.reply = "stopping the render";
  return true;
}

}  // namespace lt::app
