#pragma once
// Values of a read clip's parameters at a frame, found by short name, by parameter suffix or by the
// cap of the entry that holds them. Keys are sampled in frame order (stored order on a tie), else the
// static value counts; every reader takes a default for what is missing or not a number. Pure.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// The keys of a property in ascending frame order, equal frames keeping their stored order.
[[nodiscard]] std::vector<Keyframe> keys_in_frame_order(const PropertyModel& property);
// Keys sampled at the frame, else the static value; none when the property has neither.
[[nodiscard]] std::optional<Json> property_value_at(const PropertyModel& property, double frame);
[[nodiscard]] std::optional<Json> clip_value_at(const ClipModel& clip, std::string_view key, double frame);

// "tr" for the transform container, "src" for source, "fx" for any other.
[[nodiscard]] std::string_view container_prefix(std::string_view container);

// A short placement or text name (a single axis read from a stored pair by its axis name), or a key.
[[nodiscard]] double property_number_at(const ClipModel& clip, std::string_view name, double frame, double fallback);
[[nodiscard]] std::pair<double, double> property_pair_at(const ClipModel& clip, std::string_view name, double frame,
                                                         std::pair<double, double> fallback);

// The first "src." key in byte order that ends with the suffix and whose entry is not a paint entry.
[[nodiscard]] std::optional<std::string> source_param_key(const ClipModel& clip, std::string_view suffix);
[[nodiscard]] double param_number_at(const ClipModel& clip, std::string_view suffix, double frame, double fallback);

// The key of a parameter of the clip's first entry with the cap, when the clip holds that property.
[[nodiscard]] std::optional<std::string> container_param_key(const ClipModel& clip, std::string_view cap,
                                                             std::string_view suffix);
[[nodiscard]] double container_param_number_at(const ClipModel& clip, std::string_view cap, std::string_view suffix,
                                               double frame, double fallback);
[[nodiscard]] std::optional<Json> container_param_value_at(const ClipModel& clip, std::string_view cap,
                                                           std::string_view suffix, double frame);
// The stored static value, keys not consulted.
[[nodiscard]] std::optional<Json> compound_param_static_value(const ClipModel& clip, std::string_view cap,
                                                              std::string_view suffix);

// True when the clip's first entry with the cap has the static paint "none".
[[nodiscard]] bool paint_is_none(const ClipModel& clip, std::string_view cap);
// Red, green, blue of the entry's colour, and its own alpha when below 1, else the entry's opacity.
[[nodiscard]] std::array<float, 4> paint_colour_at(const ClipModel& clip, std::string_view cap, double frame);

struct GradientStop {
  double r = 1, g = 1, b = 1, a = 1, position = 0;
};
struct GradientAt {
  std::vector<GradientStop> stops;
  std::array<float, 2> start{0.15f, 0.5f};
  std::array<float, 2> end{0.85f, 0.5f};
  bool radial = false;
};
// The paint entry's gradient at a frame (keyed stops and end points over the stored ones); none
// without an object gradient or with fewer than two stops.
[[nodiscard]] std::optional<GradientAt> gradient_at(const ClipModel& clip, std::string_view cap, double frame);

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

// The blend mode, none when it is empty or "Normal".
[[nodiscard]] std::optional<std::string> blend_mode_name(const ClipModel& clip);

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

// The clip of that id in a track's clips, searched in order and into group contents.
[[nodiscard]] const ClipModel* find_object_in_tree(const std::vector<ClipModel>& clips, std::string_view id);

// Ids of the clips a kelve sends as objects: enabled tracks, not hidden, not a mask, not audio,
// ending after frame 0.
[[nodiscard]] std::set<std::string> sendable_clip_ids(const std::vector<TrackModel>& tracks, double divisor);

}  // namespace lt::engine
