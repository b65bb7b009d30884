#pragma once
// The report sentence of a scene that could not be read.
#include <string>

#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

inline std::string scene_read_reason(const engine::SceneReadError& error) {
  if (const auto* not_json = std::get_if<engine::SceneReadError::NotJson>(&error.kind)) {
    return "not JSON: " + not_json->message;
  }
  if (const auto* newer = std::get_if<engine::SceneReadError::NewerVersion>(&error.kind)) {
    return "sceneVersion " + std::to_string(newer->found) + ", this build knows " + std::to_string(newer->newest);
  }
  return "no tracks array -- not a scene";
}

}  // namespace lt::app
