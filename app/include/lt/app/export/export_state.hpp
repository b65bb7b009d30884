#pragma once
// The export state the App holds: the settings and context the panel, export.set and export.plan work
// on, the refused-settings flag, the one running job and the last job's status path. UI thread only;
// the running job shares its progress and cancel flag with its job thread.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "lt/app/export/export_plan.hpp"

namespace lt::app {

struct ExportOutcome {
  bool ok = false;
  bool stopped = false;  // a failure that came from a cancel
  std::string sentence;
};

// Shared by the UI thread and the job thread behind one lock.
struct ExportJobProgress {
  std::mutex lock;
  std::optional<ExportOutcome> outcome;
  std::string file;
  std::uint64_t done = 0;
  std::uint64_t total = 0;
  std::uint64_t files = 1;  // files the finished job writes: a video is one, a sequence one per frame
};

struct ExportJob {
  ExportContext context;
  std::filesystem::path status_path;
  ExportPlan plan;
  Json settings;
  std::string fingerprint;
  std::chrono::steady_clock::time_point started;
  std::shared_ptr<ExportJobProgress> progress;
  std::shared_ptr<std::atomic<bool>> cancel;
};

struct ExportPanelState {
  ExportSettings settings;
  ExportContext context;
  bool settings_refused = false;  // raised by a refused export.set until settings apply again
  bool open = false;
  std::string status;
};

struct ExportState {
  ExportPanelState panel;
  std::optional<ExportJob> job;
  std::optional<std::filesystem::path> last_export_job;
  std::string document_fingerprint;  // of the last refresh; empty without a document
};

}  // namespace lt::app
