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

Result<ProjectComp> read_project_comps(const Json& document) {
  if (has_tracks(document)) return ProjectComp{};
  if (document.is_object() && document.contains("scene") && has_tracks(document["scene"]))
    return ProjectComp{"/scene", ""};
  if (!document.is_object() || !document.contains("timelines") || !document["timelines"].is_array()) {
    return failure("not a lumatrope scene, template or project");
  }
  const Json& timelines = document["timelines"];
  if (timelines.empty()) return failure("the project has no comps");
  size_t chosen = 0;
  if (auto last = document.find("lastTimelineId"); last != document.end() && last->is_string()) {
    for (size_t i = 0; i < timelines.size(); ++i) {
      if (timelines[i].is_object() && timelines[i].value("id", Json()) == *last) {
        chosen = i;
        break;
      }
    }
  }
  const Json& entry = timelines[chosen];
  const Json name = entry.is_object() ? entry.value("name", Json()) : Json();
  ProjectComp comp{"/timelines/" + std::to_string(chosen) + "/scene",
                   name.is_string() ? name.get<std::string>() : "timeline"};
  if (!entry.is_object() || !entry.contains("scene") || !has_tracks(entry["scene"])) {
    return failure("timeline " + comp.name + " has no scene");
  }
  return comp;
}

}  // namespace lt::app
