#include <fmt/format.h>

#include "job_source.hpp"
#include "lt/app/export/export_jobs.hpp"
#include "lt/app/export/job_records.hpp"
#include "lt/app/modes/scene_pointers.hpp"
#include "lt/app/ui_app/app.hpp"
#include "lt/units/json_fingerprint.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

void collect_unresolved_slots(const std::vector<engine::TrackModel>& tracks, std::vector<std::string>& out) {
  for (const engine::TrackModel& track : tracks) {
    for (const engine::ClipModel& clip : track.clips) {
      if (clip.slot && clip.slot->is_object()) {
        const Json* status = find_member(*clip.slot, "status");
        if (status == nullptr || !status->is_string() || status->get<std::string>() != "ready") {
          const Json* asks = find_member(*clip.slot, "accepts");
          if (asks == nullptr) asks = find_member(*clip.slot, "kind");
          const std::string what = asks != nullptr && asks->is_string() ? asks->get<std::string>() : "media";
          out.push_back(fmt::format("{} ({})", clip.label.empty() ? clip.id : clip.label, what));
        }
      }
      collect_unresolved_slots(clip.tracks, out);
    }
  }
}

// Equal as JSON values with member order ignored.
bool same_json_value(const Json& a, const Json& b) {
  return nlohmann::json::parse(compact_json_text(a)) == nlohmann::json::parse(compact_json_text(b));
}

// The files a finished job has written: one per output.
std::uint64_t files_of(const ExportPlan& plan) { return plan.outputs.size(); }

void start_job(App& app, const std::filesystem::path& status, const std::filesystem::path& source,
               const ExportContext& context, ExportPlan plan, Json settings, std::string fingerprint,
               std::uint64_t done, const std::string& file) {
  auto progress = std::make_shared<ExportJobProgress>();
  progress->file = file;
  progress->done = done;
  progress->total = plan_total(plan);
  progress->files = files_of(plan);
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  spawn_export_job_thread(status, source, progress, cancel);
  app.exports.job = ExportJob{context,          status, std::move(plan), std::move(settings), std::move(fingerprint),
                              std::chrono::steady_clock::now(), progress, cancel};
  app.exports.last_export_job = status;
}

}  // namespace

Result<void> queue_export_job(App& app) {
  if (app.exports.panel.settings_refused) return failure(std::string(kSettingsRefused));
  if (app.exports.job) return failure("a render is already running");
  refresh_export_context(app);
  if (!app.scene) return failure("no composition to export");
  std::vector<std::string> slots;
  collect_unresolved_slots(app.scene->tracks, slots);
  if (!slots.empty()) {
    std::string items;
    for (std::size_t i = 0; i < slots.size(); ++i) items += (i == 0 ? "" : ", ") + slots[i];
    return failure("export refused: unresolved Slot(s): " + items);
  }
  const ExportSettings settings = app.exports.panel.settings;
  const ExportContext context = app.exports.panel.context;
  if (!app.document) return failure("no document snapshot to export");
  const Json document = *app.document;
  auto comp = read_project_comps(document);
  if (!comp) return failure(comp.error());
  const JobSidecars sidecars = job_sidecar_paths(settings.name, settings.dir);
  const std::string fingerprint = json_fingerprint(document);
  Json source = Json::object();
  source["version"] = 2;
  source["scenePointer"] = comp->pointer;
  source["revision"] = fingerprint;
  source["document"] = document;
  source["settings"] = export_settings_to_json(settings);
  source["context"] = export_context_to_json(context);

  auto old_status = read_json_record(sidecars.status);
  auto old_source = read_json_record(sidecars.source);
  if (old_status && old_source && same_json_value(*old_source, source)) {
    const std::string state = record_text(*old_status, "state").value_or("unknown");
    // The job path goes into the hint as JSON text, so the hint can be pasted back as it stands.
    const std::string job = units::quoted_text(sidecars.status.string());
    if (state == "running" || state == "queued") {
      return failure(fmt::format("that exact export is already {}; inspect export.status {{\"job\":{}}} before retrying",
                                 state, job));
    }
    if (state == "complete") {
      return failure(fmt::format(
          "unchanged: that exact export is already complete; inspect export.status {{\"job\":{}}} or change its settings",
          job));
    }
  }
  auto plan = plan_export(settings, context);
  if (!plan) return failure(plan.error());
  if (auto written = write_json_record(sidecars.source, source); !written) return failure(written.error());
  const std::string first = plan->outputs.empty() ? std::string() : plan->outputs.front().string();
  if (auto written = write_json_record(sidecars.status, export_job_status_json("queued", 0, plan_total(*plan), first,
                                                                               sidecars.source, std::nullopt));
      !written) {
    return failure(written.error());
  }
  start_job(app, sidecars.status, sidecars.source, context, std::move(*plan), source["settings"], fingerprint, 0, first);
  return {};
}

void keep_recorded_output_name(ExportSettings& settings, const std::optional<std::string>& file) {
  if (file) {
    const std::filesystem::path path(*file);
    const std::string kept = settings.format == ExportFormat::sequence ? path.parent_path().filename().string()
                                                                       : path.stem().string();
    if (!kept.empty()) settings.name = kept;
  }
  settings.collision = CollisionMode::replace;
}

Result<void> resume_export_job(App& app, const std::filesystem::path& job) {
  if (app.exports.job) return failure("a render is already running");
  auto status = read_json_record(job);
  if (!status) return failure(status.error());
  if (record_text(*status, "state") == std::optional<std::string>("complete")) {
    return failure("that export job is already complete");
  }
  const auto source_path = record_text(*status, "source");
  if (!source_path) return failure("export job has no source snapshot");
  auto source = read_json_record(*source_path);
  if (!source) return failure(source.error());
  auto snapshot = read_export_source(*source);
  if (!snapshot) return failure(snapshot.error());
  keep_recorded_output_name(snapshot->settings, record_text(*status, "file"));
  auto plan = plan_export(snapshot->settings, snapshot->context);
  if (!plan) return failure(plan.error());
  const std::uint64_t offset = snapshot->settings.format == ExportFormat::sequence
                                   ? std::min<std::uint64_t>(plan->frames.size(), record_count(*status, "done"))
                                   : 0;
  std::string file;
  if (!plan->outputs.empty()) file = plan->outputs[std::min<std::size_t>(offset, plan->outputs.size() - 1)].string();
  Json record = export_job_status_json("queued", offset, plan_total(*plan), file, *source_path, std::nullopt);
  record["resume"] = true;
  if (auto written = write_json_record(job, record); !written) return failure(written.error());
  start_job(app, job, *source_path, snapshot->context, std::move(*plan), (*source)["settings"],
            json_fingerprint((*source)["document"]), offset, file);
  return {};
}

std::optional<ExportOutcome> poll_export_job(App& app) {
  if (!app.exports.job) return std::nullopt;
  std::optional<ExportOutcome> outcome;
  {
    std::lock_guard lock(app.exports.job->progress->lock);
    outcome = app.exports.job->progress->outcome;
  }
  if (!outcome) return std::nullopt;
  app.exports.job.reset();
  app.exports.panel.status = outcome->sentence;
  return outcome;
}

}  // namespace lt::app
