#include "lt/app/modes/scene_pointers.hpp"

namespace lt::app {
namespace {

bool has_tracks(const Json& value) { return value.is_object() && value.contains("tracks"); }

}  // namespace

std::vector<std::string> document_scene_pointers(const Json& document) {
  if (has_tracks(document)) return {""};
  if (document.is_object() && document.contains("scene") && has_tracks(document["scene"])) return {"/scene"};
  std::vector<std::string> pointers;
  if (document.is_object() && document.contains("timelines") && document["timelines"].is_array()) {
    const Json& timelines = document["timelines"];
    for (size_t i = 0; i < timelines.size(); ++i) {
      if (timelines[i].is_object() && timelines[i].contains("scene") && has_tracks(timelines[i]["scene"])) {
        pointers.push_back("/timelines/" + std::to_string(i) + "/scene");
      }
    }
  }
  return pointers;
}

}  // namespace lt::app
