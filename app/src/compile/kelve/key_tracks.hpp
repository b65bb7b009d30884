#pragma once
// Key tracks: one parameter of a read clip as an array of key records
// {frame, value, easing, ease_handles, corner?} in ascending frame order.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app::kelve {

inline constexpr std::array<double, 4> kLinearHandles = {1.0 / 3.0, 1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0};

// A JSON array of four numbers, null for any that is not finite.
[[nodiscard]] Json json_number_quad(const std::array<double, 4>& values);
[[nodiscard]] Json key_record_json(const engine::Keyframe& key, std::optional<size_t> component);
[[nodiscard]] Json static_key_record_json(const Json& value, std::optional<size_t> component,
                                          const std::array<double, 4>& handles);
// None when the clip has no such property or it holds neither keys nor a static value. Keys that
// round onto one whole frame are written once, the later key; with `notes`, that adds a sentence.
[[nodiscard]] std::optional<Json> param_keys_to_json(const engine::ClipModel& clip, std::string_view name,
                                                     std::optional<size_t> component,
                                                     std::vector<std::string>* notes = nullptr);
// Keeps the later of neighbouring records with one "frame"; gives how many were dropped.
size_t keep_later_key_per_frame(Json& track);
// The sentence for keys dropped from one track of a clip.
[[nodiscard]] std::string same_frame_note(std::string_view clip_id, std::string_view track, size_t dropped);
// A sampled key {frame, value, "Linear", linear handles}.
[[nodiscard]] Json sampled_key_json(std::int64_t frame, Json value);

}  // namespace lt::app::kelve
