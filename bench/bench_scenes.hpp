#pragma once
// Documents the benchmarks share.
#include <string>

#include "lt/units/json.hpp"

namespace lt::bench {

inline std::string clip_id(int n) { return "clip_" + std::to_string(n); }

// Tracks of a hundred text objects, each with a transform, a text source, a few animated properties and
// an effect: the shape of a busy motion-design scene. `clips` is rounded up to whole tracks.
inline Json keyframed_scene(int clips) {
  constexpr int kClipsPerTrack = 100;
  const int tracks = (clips + kClipsPerTrack - 1) / kClipsPerTrack;
  Json scene = {
      {"ppf", 1}, {"clipCounter", tracks * kClipsPerTrack}, {"tracks", Json::array()}, {"audioTracks", Json::array()}};
  for (int t = 0; t < tracks; ++t) {
    Json track = {{"id", "track_" + std::to_string(t)}, {"clips", Json::array()}};
    for (int c = 0; c < kClipsPerTrack; ++c) {
      const int n = t * kClipsPerTrack + c;
      Json clip = {{"id", clip_id(n)},
                   {"objectType", "text"},
                   {"text", "Title " + std::to_string(n)},
                   {"left", c * 40},
                   {"duration", 30},
                   {"containers",
                    {{"transform", {{"entries", Json::array({{{"id", "p"}, {"cap", "transform.placement"}}})}}},
                     {"source", {{"entries", Json::array({{{"id", "f"}, {"cap", "text.fill"}}})}}},
                     {"effects", {{"entries", Json::array({{{"id", "g"}, {"cap", "glow"}, {"on", true}}})}}}}}};
      Json& properties = clip["properties"];
      properties["tr.p.opacity"] = {{"static", 1.0}};
      properties["tr.p.position"] = {{"static", Json::array({0.5, 0.5})}};
      properties["tr.p.rotation"] = {{"keyframes", Json::array({{{"frame", 0.0}, {"value", 0.0}, {"easing", "S-curve"}},
                                                                {{"frame", 29.0}, {"value", 90.0}}})}};
      properties["fx.g.amount"] = {{"static", 0.4}};
      track["clips"].push_back(std::move(clip));
    }
    scene["tracks"].push_back(std::move(track));
  }
  return scene;
}

// A project of `objects` shapes on tracks of a hundred each, with a transform, a fill and an animated opacity.
inline Json shape_project(int objects) {
  constexpr int kShapesPerTrack = 100;
  Json scene = {{"sceneFps", 30},          {"ppf", 1},
                {"timelineWidth", 1920},   {"timelineHeight", 1080},
                {"tracks", Json::array()}, {"audioTracks", Json::array()}};
  for (int t = 0; t * kShapesPerTrack < objects; ++t) {
    Json track = {{"id", "track_" + std::to_string(t)}, {"clips", Json::array()}};
    for (int c = 0; c < kShapesPerTrack && t * kShapesPerTrack + c < objects; ++c) {
      const int n = t * kShapesPerTrack + c;
      track["clips"].push_back(
          {{"id", clip_id(n)},
           {"objectType", "shape"},
           {"left", c * 40},
           {"duration", 30},
           {"containers",
            {{"transform", {{"entries", Json::array({{{"id", "p"}, {"cap", "transform.placement"}}})}}},
             {"source", {{"entries", Json::array({{{"id", "f"}, {"cap", "shape.fill"}}})}}}}},
           {"properties",
            {{"opacity",
              {{"keyframes", Json::array({{{"frame", 0}, {"value", 1.0}}, {{"frame", 20}, {"value", 0.0}}})}}},
             {"tr.p.position", {{"keyframes", Json::array()}, {"static", Json::array({0.5, 0.5})}}}}}});
    }
    scene["tracks"].push_back(std::move(track));
  }
  return {{"kelverproj", 2},
          {"name", "Bench"},
          {"lastTimelineId", "tl1"},
          {"timelines", Json::array({{{"id", "tl1"}, {"name", "Main"}, {"scene", std::move(scene)}}})}};
}

}  // namespace lt::bench
