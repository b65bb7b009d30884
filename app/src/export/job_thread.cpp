#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "lt/app/export/export_jobs.hpp"
#include "lt/app/export/job_records.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/process_spawn.hpp"

namespace lt::app {
namespace {

constexpr auto kPollPeriod = std::chrono::milliseconds(50);

std::mutex& worker_program_lock() {
  static std::mutex lock;
  return lock;
}
std::optional<std::filesystem::path>& worker_program_override() {
  static std::optional<std::filesystem::path> program;
  return program;
}

std::optional<std::filesystem::path> worker_program() {
  std::lock_guard lock(worker_program_lock());
  if (worker_program_override()) return worker_program_override();
  return platform::current_executable_path();
}

ExportOutcome failed(std::string sentence, bool stopped = false) { return ExportOutcome{false, stopped, std::move(sentence)}; }

}  // namespace

void set_export_worker_program(std::filesystem::path program) {
  std::lock_guard lock(worker_program_lock());
  worker_program_override() = std::move(program);
}

void finish_export_job(ExportJobProgress& progress, const std::filesystem::path& status,
                       const std::filesystem::path& source, const ExportOutcome& outcome) {
  std::lock_guard lock(progress.lock);
  if (!outcome.ok) {
    (void)write_json_record(status, export_job_status_json(outcome.stopped ? "stopped" : "failed", progress.done,
                                                           progress.total, progress.file, source, outcome.sentence));
  } else {
    progress.done = progress.total;
  }
  progress.outcome = outcome;
}

void run_export_worker_process(const std::filesystem::path& status, const std::filesystem::path& source,
                               const std::shared_ptr<ExportJobProgress>& progress,
                               const std::shared_ptr<std::atomic<bool>>& cancel) {
  const auto program = worker_program();
  if (!program) {
    finish_export_job(*progress, status, source, failed("the editor's own program could not be found"));
    return;
  }
  platform::SpawnOptions options;
  options.input = platform::StreamUse::null;
  options.output = platform::StreamUse::null;
  options.error = platform::StreamUse::null;
  options.new_session = true;
  auto child = platform::spawn_process({program->string(), "--export-worker", status.string(), source.string()}, options);
  if (!child) {
    finish_export_job(*progress, status, source, failed(child.error()));
    return;
  }
  for (;;) {
    // The exit is asked first: a cancel that comes after the worker finished leaves its outcome.
    const bool cancelled = cancel->load();
    auto exited = child->try_wait();
    if (!exited) {
      finish_export_job(*progress, status, source, failed(exited.error()));
      return;
    }
    if (cancelled && !*exited) {
      child->kill_now();
      (void)child->wait();
      finish_export_job(*progress, status, source, failed("stopped by user", true));
      return;
    }
    if (auto record = read_json_record(status)) {
      std::lock_guard lock(progress->lock);
      progress->done = record_count(*record, "done");
      progress->total = record_count(*record, "total");
      progress->file = record_text(*record, "file").value_or("");
    }
    if (*exited) {
      auto record = read_json_record(status);
      if (**exited == 0 && record && record_text(*record, "state") == std::optional<std::string>("complete")) {
        std::uint64_t files = 1;
        {
          std::lock_guard lock(progress->lock);
          files = progress->files;
        }
        finish_export_job(*progress, status, source,
                          ExportOutcome{true, false, fmt::format("wrote {} file{}", files, files == 1 ? "" : "s")});
        return;
      }
      const auto error = record ? record_text(*record, "error") : std::nullopt;
      finish_export_job(*progress, status, source, failed(error.value_or("export worker exited before completion")));
      return;
    }
    std::this_thread::sleep_for(kPollPeriod);
  }
}

void spawn_export_job_thread(const std::filesystem::path& status, const std::filesystem::path& source,
                             std::shared_ptr<ExportJobProgress> progress, std::shared_ptr<std::atomic<bool>> cancel) {
  try {
    std::thread([status, source, progress = std::move(progress), cancel = std::move(cancel)] {
      run_export_worker_process(status, source, progress, cancel);
    }).detach();
  } catch (const std::exception&) {
    std::fputs("failed to spawn thread\n", stderr);
    std::abort();
  }
}

}  // namespace lt::app
