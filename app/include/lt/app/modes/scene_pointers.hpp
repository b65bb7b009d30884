#pragma once
// Where the scenes of a document are, as JSON pointers.
#include <string>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// The empty pointer when the document itself has `tracks`; else "/scene" when its scene has `tracks`;
// else "/timelines/<i>/scene" for each timeline whose scene has `tracks`; else none.
[[nodiscard]] std::vector<std::string> document_scene_pointers(const Json& document);

// The composition a compile takes: a bare scene, the document's "scene", or the project's current
// timeline (the one `lastTimelineId` names, else the first), with its name ("timeline" when absent).
struct ProjectComp {
  std::string pointer;
  std::string name;
};
[[nodiscard]] Result<ProjectComp> read_project_comps(const Json& document);

}  // namespace lt::app
