#pragma once
// Small builders for edit tests: scenes are written as JSON text so each fixture reads like the
// document it stands for.
#include <gtest/gtest.h>

#include <string_view>

#include "lt/units/json.hpp"

namespace lt::engine::testing {

inline Json doc(std::string_view text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed ? *parsed : Json();
}

// A scene with one video track holding the given clips.
inline Json scene_with_clips(std::string_view clips_json) {
  Json scene = doc(R"({"ppf": 1, "tracks": [{"id": "track_1", "clips": []}], "audioTracks": []})");
  scene["tracks"][0]["clips"] = doc(clips_json);
  return scene;
}

}  // namespace lt::engine::testing
