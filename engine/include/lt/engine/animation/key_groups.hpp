#pragma once
// Key groups: editor-only bindings of keys of one clip, across its properties, that move as one.
// Stored in the clip's "keyGroups" member; they never change how a property evaluates.
//
// On any one property the spans of two groups never overlap (sharing one frame overlaps), and ids
// are unique within the clip; the group edits keep that, these pure operations help them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

// The closed frame range [start, end] a group covers on one property.
struct KeySpan {
  std::string property;
  double start = 0.0;
  double end = 0.0;

  friend bool operator==(const KeySpan&, const KeySpan&) = default;
};

inline constexpr std::string_view kDefaultKeyGroupColor = "hsl(210, 68%, 58%)";

struct KeyGroup {
  std::string id;                                     // "kg_<n>"
  std::string color{kDefaultKeyGroupColor};           // hsl text
  std::vector<KeySpan> spans;                         // never empty once read
};

struct Rgb8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// The clip's groups in stored order; malformed groups and spans are dropped, start <= end.
[[nodiscard]] std::vector<KeyGroup> read_key_groups(const Json& clip);
// The groups of the clip with that id under the scope; empty when there is no such clip.
[[nodiscard]] std::vector<KeyGroup> clip_key_groups(const Json& scope, std::string_view clip_id);
// The stored form: members id, color, spans; property, start, end (frames as floats).
[[nodiscard]] Json key_groups_json(std::span<const KeyGroup> groups);
// "kg_<n>" with the first free n from the group count + 1.
[[nodiscard]] std::string next_key_group_id(std::span<const KeyGroup> groups);
// The colour of a new group after n existing ones: golden-angle hues, "hsl(<hue>, 68%, 58%)".
[[nodiscard]] std::string new_key_group_color(std::uint64_t existing_groups);
// One span per property from selected (property, frame) keys, in first-seen order.
[[nodiscard]] std::vector<KeySpan> spans_from_keyframes(std::span<const std::pair<std::string, double>> keys);
// The property when some group's first span on it overlaps [start, end]; else none.
[[nodiscard]] std::optional<std::string> key_group_overlap(std::span<const KeyGroup> groups, std::string_view property,
                                                           double start, double end);
// The group's first span on the property.
[[nodiscard]] std::optional<KeySpan> key_group_span(const KeyGroup& group, std::string_view property);
// The least and greatest offsets by which the group's span on `property` may slide without
// leaving the clip, landing on another key or touching another group; ±infinity when the group
// has no span there.
[[nodiscard]] std::pair<double, double> key_group_move_range(const KeyGroup& moving, std::string_view property,
                                                             std::span<const double> key_frames,
                                                             std::span<const KeyGroup> groups, double duration);
// The display colour; rgb(138, 180, 248) when the colour text does not parse.
[[nodiscard]] Rgb8 key_group_rgb(const KeyGroup& group);
// "hsl(h, s%, l%)" (lower case, percent signs optional).
[[nodiscard]] std::optional<Rgb8> parse_hsl_color(std::string_view text);

}  // namespace lt::engine
