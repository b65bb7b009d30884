#pragma once
// Where the scenes of a document are, as JSON pointers.
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::app {

// The empty pointer when the document itself has `tracks`; else "/scene" when its scene has `tracks`;
// else "/timelines/<i>/scene" for each timeline whose scene has `tracks`; else none.
[[nodiscard]] std::vector<std::string> document_scene_pointers(const Json& document);

}  // namespace lt::app
