#pragma once
// Small projects for the editor-state tests.
#include <string>
#include <string_view>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/units/json.hpp"

namespace lt::app::testing {

inline Json doc(std::string_view text) {
  auto value = parse_json(text);
  if (!value) throw std::runtime_error(value.error());
  return std::move(*value);
}

// A project of one composition "Main" whose scene has the given video tracks.
inline Json project_with_tracks(std::string_view tracks_json) {
  return doc(std::string(R"({"kelverproj": 2, "id": "p", "name": "Promo", "lastTimelineId": "tl1", "timelines": [
    {"id": "tl1", "name": "Main", "scene": {"sceneVersion": 7, "sceneFps": 25, "ppf": 1, "timelineWidth": 640, "timelineHeight": 360,
     "tracks": )") +
             std::string(tracks_json) + R"(, "audioTracks": []}}]})");
}

// Three rectangles a, b, c, each alone on its track (bottom to top), the last one on a locked track.
inline Json three_layer_project() {
  return project_with_tracks(R"([
    {"id": "t1", "clips": [{"id": "a", "objectType": "shape", "left": 0, "duration": 50,
      "properties": {"opacity": {"keyframes": [{"frame": 0, "value": 1}, {"frame": 40, "value": 0}]}}}]},
    {"id": "t2", "clips": [{"id": "b", "objectType": "shape", "left": 50, "duration": 50,
      "properties": {"opacity": {"keyframes": [{"frame": 0, "value": 1}, {"frame": 40, "value": 1}]}}}]},
    {"id": "t3", "clips": [{"id": "c", "objectType": "shape", "left": 0, "duration": 20}]},
    {"id": "t4", "locked": true, "clips": [{"id": "d", "objectType": "shape", "left": 0, "duration": 20}]}])");
}

inline App opened(Json project) {
  auto app = open_scene_as_app("", std::move(project), std::nullopt);
  if (!app) throw std::runtime_error(app.error());
  return std::move(*app);
}

inline std::size_t row_of(const App& app, std::string_view id) {
  for (std::size_t k = 0; k < app.timeline_rows.size(); ++k) {
    if (app.timeline_rows[k].id == id) return k;
  }
  throw std::runtime_error("no row " + std::string(id));
}

}  // namespace lt::app::testing
