#pragma once
// Stored values of a read clip's properties (keys sampled in frame order, stored order on a tie, else
// the static value), and the effect stack, motion blur and trim of a clip at a frame. Pure.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/engine/read_model/paint_values.hpp"
#include "lt/engine/read_model/property_reading.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// The keys of a property in ascending frame order, equal frames keeping their stored order.
[[nodiscard]] std::vector<Keyframe> keys_in_frame_order(const PropertyModel& property);
// Keys sampled at the frame, else the static value; none when the property has neither.
[[nodiscard]] std::optional<Json> property_value_at(const PropertyModel& property, double frame);
[[nodiscard]] std::optional<Json> clip_value_at(const ClipModel& clip, std::string_view key, double frame);

// "tr" for the transform container, "src" for source, "fx" for any other.
[[nodiscard]] std::string_view container_prefix(std::string_view container);

// One effect entry that is on, with its parameters at a frame.
struct EffectStackEntry {
  std::string id;
  std::string kind;
  Json params = Json::object();
};
[[nodiscard]] bool is_stack_effect_kind(std::string_view cap);
[[nodiscard]] std::vector<EffectStackEntry> effect_stack_at(const ClipModel& clip, double frame);
// A number, true as 1, false as 0; the default for anything else.
[[nodiscard]] double effect_param_number(const EffectStackEntry& entry, std::string_view name, double fallback);

struct MotionBlur {
  float shutter = 180;
  std::uint32_t samples = 16;
};
[[nodiscard]] std::optional<MotionBlur> motion_blur_at(const ClipModel& clip, double frame);

struct TrimWindow {
  double start = 0;
  double end = 1;
  double offset = 0;
  double position = 0;
  double length = 1;
};
[[nodiscard]] std::optional<TrimWindow> active_trim_at(const ClipModel& clip, double frame);

// Ids of the clips a kelve sends as objects: enabled tracks, not hidden, not a mask, not audio,
// ending after frame 0.
[[nodiscard]] std::set<std::string> sendable_clip_ids(const std::vector<TrackModel>& tracks, double divisor);

}  // namespace lt::engine
