#pragma once
// The value of one property of a read clip at a clip-local frame, as every output reads it: a value
// driven by parameter links first, then a centre kept as two axes, the property's own keyframes or
// static value, or one axis of a stored pair. Number, pair and colour readers take the caller's
// default for anything missing or of another kind (a boolean is not a number).
//
// Pure functions of the read scene. In-port reads keep a per-thread stack of the reads under way,
// so a cycle of ports between clips ends with none; two threads never see each other's entries.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

struct SceneModel;

// Name is a short name ("center", "textSize"...) or a full property key.
[[nodiscard]] std::optional<Json> property_value_at(const ClipModel& clip, std::string_view name, double frame);
[[nodiscard]] double property_number_at(const ClipModel& clip, std::string_view name, double frame, double fallback);
[[nodiscard]] std::optional<double> property_number_opt_at(const ClipModel& clip, std::string_view name, double frame);
[[nodiscard]] std::pair<double, double> property_pair_at(const ClipModel& clip, std::string_view name, double frame,
                                                         std::pair<double, double> fallback);

// The value parameter links give the property; none when no usable link drives it.
[[nodiscard]] std::optional<Json> driven_property_value_at(const ClipModel& clip, std::string_view name, double frame);
// The stored value under the key (centre from two axes, own keys or static, or an axis of a pair).
[[nodiscard]] std::optional<Json> stored_property_value_at(const ClipModel& clip, std::string_view key, double frame);
// Driven, else stored.
[[nodiscard]] std::optional<Json> animated_property_value_at(const ClipModel& clip, std::string_view key, double frame);
[[nodiscard]] double axis_number_at(const ClipModel& clip, std::string_view key, double frame);
[[nodiscard]] double stored_axis_number_at(const ClipModel& clip, std::string_view key, double frame);

// Params of the clip's first entry with a cap; the suffix carries its leading dot (".width").
[[nodiscard]] std::optional<std::string> container_param_key(const ClipModel& clip, std::string_view cap,
                                                             std::string_view suffix);
[[nodiscard]] std::optional<Json> container_param_value_at(const ClipModel& clip, std::string_view cap,
                                                           std::string_view suffix, double frame);
[[nodiscard]] double container_param_number_at(const ClipModel& clip, std::string_view cap, std::string_view suffix,
                                               double frame, double fallback);
// The static value, keys not consulted.
[[nodiscard]] std::optional<Json> static_param_value(const ClipModel& clip, std::string_view cap,
                                                     std::string_view suffix);
// True when the cap's first entry holds the static paint "none".
[[nodiscard]] bool paint_is_none(const ClipModel& clip, std::string_view cap);

// The first "src." key in byte order that ends with the suffix and is not a paint entry's.
[[nodiscard]] std::optional<std::string> source_param_key(const ClipModel& clip, std::string_view suffix);
[[nodiscard]] double source_param_number_at(const ClipModel& clip, std::string_view suffix, double frame,
                                            double fallback);
[[nodiscard]] std::array<float, 4> source_param_colour(const ClipModel& clip, std::string_view suffix,
                                                       std::array<float, 4> fallback);
[[nodiscard]] std::vector<double> corner_radius_key_frames(const ClipModel& clip);

// Params of an entry the caller holds: prefix "tr", "src" or "fx" and the entry id.
[[nodiscard]] int entry_choice_at(const ClipModel& clip, std::string_view prefix, std::string_view entry_id,
                                  std::string_view name, double frame, const std::array<std::string_view, 3>& names);
[[nodiscard]] float entry_number_at(const ClipModel& clip, std::string_view prefix, std::string_view entry_id,
                                    std::string_view name, double frame, float fallback);
[[nodiscard]] double effect_param_number_at(const ClipModel& clip, std::string_view entry_id, std::string_view name,
                                            double frame, double fallback);

// An in-port read: `in_port` false means the path is not an in-port path (the caller reads it its
// own way); otherwise `value` is the answer, possibly none.
struct InPortRead {
  bool in_port = false;
  std::optional<double> value;
};
[[nodiscard]] InPortRead in_port_value_at(const ClipModel& clip, std::string_view path, double frame);
[[nodiscard]] std::optional<std::vector<std::optional<double>>> in_port_values_at(const ClipModel& clip,
                                                                                  std::string_view path, double frame);
// The number of a link's driving path: an in-port, "param#index" or a plain param (stored value).
[[nodiscard]] std::optional<double> wire_source_number_at(const ClipModel& clip, std::string_view path, double frame);
[[nodiscard]] bool param_is_keyed(const ClipModel& clip, std::string_view name);

// "+digits" or "digits" fitting 64 bits; anything else none.
[[nodiscard]] std::optional<std::uint64_t> parse_element_index(std::string_view text);
// A number, true 1, false 0; the default otherwise.
[[nodiscard]] double json_member_number(const Json& object, std::string_view name, double fallback);

// Depth first through groups' own tracks; the first match wins. The timeline search covers the
// video tracks only.
[[nodiscard]] const ClipModel* find_object_in_tree(const std::vector<ClipModel>& clips, std::string_view id);
[[nodiscard]] const ClipModel* find_object_in_timeline(const SceneModel& scene, std::string_view id);

}  // namespace lt::engine
