#pragma once
// lumatrope-host --export-worker <status sidecar> <source sidecar>: runs one export job from its
// sidecars; exit 0 when it completed, 2 after "export worker: " and the sentence on standard error.
// lumatrope-host --export <document> <settings JSON>: exports the document's composition headless
// through the same job road, waiting for it, and prints the job's outcome.
#include "lt/app/host/mode_context.hpp"

namespace lt::app {

[[nodiscard]] int run_export_worker_mode(const ModeContext& context);
[[nodiscard]] int run_export_mode(const ModeContext& context);

}  // namespace lt::app
