#pragma once
// The typed keyframe of the read scene view and its JSON form.
//
// In the project document a keyframe is a JSON object inside a property's "keyframes" list; the
// read view holds the same key as a `Keyframe`. A key's "easing" and "customEase" shape the
// segment that ends at that key; the spatial members shape a curved motion path (spatial.hpp).
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// A point or offset in the units of a position value.
struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Keyframe {
  double frame = 0.0;                // "frame"
  Json value;                        // "value" (null when missing)
  std::string easing;                // "easing" (empty when missing)
  std::optional<EaseCurve> custom_ease;   // "customEase", only from exactly four numbers
  std::optional<Vec2> spatial_in;    // "spatialIn", only two finite numbers not both 0
  std::optional<Vec2> spatial_out;   // "spatialOut", same rule
  bool spatial_uniform = false;      // "spatialUniform"
  bool spatial_corner = false;       // "spatialCorner"
  std::optional<double> spatial_aspect;   // "spatialAspect", any number
  bool corner = false;               // "corner"; never written back by keyframe_to_json
};

// Reads one JSON keyframe; a member that is missing or of the wrong type takes its default, and
// anything that is not an object gives a key of defaults. Never fails.
[[nodiscard]] Keyframe keyframe_from_json(const Json& key);
// Reads every element of a "keyframes" list in order (anything but a list gives an empty list).
[[nodiscard]] std::vector<Keyframe> keyframes_from_json(const Json& keys);

// The JSON form: "frame", "value", "easing" always; "customEase", "spatialIn", "spatialOut",
// "spatialUniform", "spatialCorner", "spatialAspect" when present or set. Numbers are written as
// floats; a number that is not finite is written as null. The corner flag is not written.
[[nodiscard]] Json keyframe_to_json(const Keyframe& key);
[[nodiscard]] Json keyframes_to_json(std::span<const Keyframe> keys);

// Every field copied (the value deeply).
[[nodiscard]] inline Keyframe copy_keyframe(const Keyframe& key) { return key; }

// A computed number as the document writes it: a float, or null when not finite.
[[nodiscard]] Json number_json(double value);

}  // namespace lt::engine
