#include "lt/app/export/export_arms.hpp"

#include <filesystem>
#include <vector>

#include "lt/app/export/export_jobs.hpp"

namespace lt::app {
namespace {

// An agent reaches job records only in the project's folder and the export folder.
std::vector<std::filesystem::path> allowed_for(const App& app, const Command& command) {
  if (command.origin != CommandOrigin::agent) return {};
  std::vector<std::filesystem::path> allowed;
  if (app.project_path && app.project_path->has_parent_path()) allowed.push_back(app.project_path->parent_path());
  if (!app.exports.panel.settings.dir.empty()) allowed.emplace_back(app.exports.panel.settings.dir);
  if (allowed.empty()) allowed.emplace_back("/nonexistent-folder-for-agents");
  return allowed;
}

std::optional<std::filesystem::path> job_argument(App& app, const Command& command) {
  const Json* job = find_member(command.args, "job");
  if (job == nullptr || !job->is_string() || job->get<std::string>().empty()) {
    app.reply = "name the job: the path export.run gave";
    return std::nullopt;
  }
  return std::filesystem::path(job->get<std::string>());
}

}  // namespace

bool run_export_set_arm(App& app, Command& command, const ArmFrame&) {
  const Json* settings = find_member(command.args, "settings");
  return handle_export_set(app, settings != nullptr && settings->is_object() ? *settings : command.args);
}

bool run_export_plan_arm(App& app, Command&, const ArmFrame&) { return handle_export_plan(app); }
bool run_export_run_arm(App& app, Command&, const ArmFrame&) { return handle_export_run(app); }
bool run_export_stop_arm(App& app, Command&, const ArmFrame&) { return handle_export_stop(app); }

bool run_export_status_arm(App& app, Command& command, const ArmFrame&) {
  const auto job = job_argument(app, command);
  if (!job) return false;
  const auto allowed = allowed_for(app, command);
  return handle_export_status(app, *job, allowed);
}

bool run_export_resume_arm(App& app, Command& command, const ArmFrame&) {
  const auto job = job_argument(app, command);
  if (!job) return false;
  const auto allowed = allowed_for(app, command);
  return handle_export_resume(app, *job, allowed);
}

}  // namespace lt::app
