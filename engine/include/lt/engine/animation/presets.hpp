#pragma once
// Animation presets: a reusable animation (fade, pop, slide) as a few keys per property at
// relative positions 0..1 of a span of frames, with values absolute or relative to the
// property's current value. Parsing and laying a preset onto a clip are pure; the preset commands
// read the file, resolve property names and write the keys and the key group.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/key_groups.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

struct KeyEasing {
  std::string name = "Linear";
  std::optional<EaseCurve> custom_ease;

  friend bool operator==(const KeyEasing&, const KeyEasing&) = default;
};

enum class RelativeMode : std::uint8_t { none = 0, add = 1, multiply = 2 };

struct PresetKey {
  KeyEasing easing;  // the motion leaving this key
  Json value;
  double at = 0.0;  // 0..1 through the span
};

struct PresetTrack {
  std::string property;
  std::vector<PresetKey> keys;  // sorted by `at`, at least two, from 0 to 1
  RelativeMode relative = RelativeMode::none;
};

struct PresetStagger {
  std::string by;
  std::string order = "forward";
  double gap = 3.0;
};

struct AnimationPreset {
  std::string name;
  std::vector<PresetTrack> tracks;
  std::optional<std::string> only;
  std::optional<PresetStagger> stagger;
  double frames = 0.0;
  bool anchor_out = false;
};

// One keyframe to write; its easing shapes the segment arriving at it.
struct PresetKeyframe {
  std::string property;
  double frame = 0.0;
  Json value;
  std::string easing;
  std::optional<EaseCurve> custom_ease;
};

struct PresetApplication {
  std::vector<PresetKeyframe> keyframes;
  std::string group_id;
  std::string group_color;
  std::vector<KeySpan> spans;
};

// The property's current value at a frame on the clip, or none.
using PresetSampler = std::function<std::optional<Json>(std::string_view property, double frame)>;

// None when the preset is unusable (no name, no positive length, no usable track).
[[nodiscard]] std::optional<AnimationPreset> parse_animation_preset(const Json& preset);
// The easing of a track or key object: "customEase", else a "cubic-bezier(...)" easing text, else
// the easing name; `fallback` when there is no easing text.
[[nodiscard]] KeyEasing read_key_easing(const Json& object, const KeyEasing& fallback);
// "cubic-bezier(x1, y1, x2, y2)" with x clamped to 0..1 and y to −1.5..2.5.
[[nodiscard]] std::optional<EaseCurve> parse_cubic_bezier_text(std::string_view text);
[[nodiscard]] RelativeMode default_relative_mode(std::string_view property);

// Where the preset's keys land on a clip of `clip_length` frames and what they hold; none for a
// clip shorter than 2 frames. `existing_groups` (n of them) name and colour the new key group.
[[nodiscard]] std::optional<PresetApplication> apply_animation_preset(const AnimationPreset& preset,
                                                                      double clip_length,
                                                                      std::span<const KeyGroup> existing_groups,
                                                                      std::uint64_t n, const PresetSampler& sampler);
// The key value combined with the current one: added or multiplied number by number (into lists
// element-wise); a copy of the key value when there is no current value or the types differ.
[[nodiscard]] Json combine_relative_value(const std::optional<Json>& current, RelativeMode mode, const Json& key_value);

}  // namespace lt::engine
