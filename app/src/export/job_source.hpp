#pragma once
// The job's source sidecar read back: the scene it points at (with the document's other compositions
// for nested lookups), the recorded settings and context. The worker and a resume read it the same way.
#include "lt/app/export/export_plan.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

struct SourceSnapshot {
  engine::SceneModel scene;
  ExportSettings settings;
  ExportContext context;
};

[[nodiscard]] Result<SourceSnapshot> read_export_source(const Json& source);

}  // namespace lt::app
