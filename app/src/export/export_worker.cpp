#include <ostream>

#include "job_source.hpp"
#include "lt/app/export/export_jobs.hpp"
#include "lt/app/export/export_worker_mode.hpp"
#include "lt/app/export/job_records.hpp"

namespace lt::app {
namespace {

struct Recorded {
  std::uint64_t done = 0, total = 0;
  std::string file;
};

Recorded read_recorded(const std::filesystem::path& status) {
  auto record = read_json_record(status);
  if (!record) return {};
  return {record_count(*record, "done"), record_count(*record, "total"), record_text(*record, "file").value_or("")};
}

Result<void> write_failed(const std::filesystem::path& status, const std::filesystem::path& source,
                          const std::string& why) {
  const Recorded r = read_recorded(status);
  return write_json_record(status, export_job_status_json("failed", r.done, r.total, r.file, source, why));
}

Result<void> run_from_records(const std::filesystem::path& status, const std::filesystem::path& source_path,
                              std::optional<std::string>& run_error) {
  auto source = read_json_record(source_path);
  if (!source) return failure(source.error());
  auto snapshot = read_export_source(*source);
  if (!snapshot) return failure(snapshot.error());
  auto record = read_json_record(status);
  if (!record) return failure(record.error());
  const std::uint64_t offset = record_count(*record, "done");
  const Json* resume = find_member(*record, "resume");
  if (offset > 0 || (resume != nullptr && *resume == true)) {
    keep_recorded_output_name(snapshot->settings, record_text(*record, "file"));
  }
  FontCatalogue fonts;
  fonts.start_font_discovery();
  fonts.ensure_font_catalogue();
  auto ran = run_export(snapshot->settings, snapshot->context, snapshot->scene, fonts, offset,
                        [&](const ExportProgress& p) {
                          (void)write_json_record(status, export_job_status_json("running", p.done, p.total, p.label,
                                                                                 source_path, std::nullopt));
                          return true;
                        });
  if (!ran) run_error = ran.error();
  return {};
}

}  // namespace

Result<void> run_export_from_source(const std::filesystem::path& status, const std::filesystem::path& source) {
  std::optional<std::string> run_error;
  if (auto setup = run_from_records(status, source, run_error); !setup) {
    (void)write_failed(status, source, setup.error());
    return failure(setup.error());
  }
  const Recorded r = read_recorded(status);
  const Json final_record = run_error
                                ? export_job_status_json("failed", r.done, r.total, r.file, source, *run_error)
                                : export_job_status_json("complete", r.total, r.total, r.file, source, std::nullopt);
  if (auto written = write_json_record(status, final_record); !written) return failure(written.error());
  if (run_error) return failure(*run_error);
  return {};
}

int run_export_worker_mode(const ModeContext& context) {
  const std::filesystem::path status = context.argument(2).value_or("");
  const std::filesystem::path source = context.argument(3).value_or("");
  if (auto done = run_export_from_source(status, source); !done) {
    context.err << "export worker: " << done.error() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace lt::app
