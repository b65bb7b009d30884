#pragma once
// Reading one parameter value of an object, or one member of a record, the way command handlers,
// panels and input need it; and forming values as JSON for writing back. Nothing here changes anything:
// a missing object, key or member gives none (or the stated default).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lt/app/ui_app/app.hpp"
#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// The active object's read clip in the active scene; none without one.
[[nodiscard]] const engine::ClipModel* find_active_object(const App& app);

// The stored static value of the active object's parameter (none for a keyed-only property).
[[nodiscard]] std::optional<Json> active_param_static_value(const App& app, std::string_view name);
// The stored property sampled from its keys at the frame, else its static value.
[[nodiscard]] std::optional<Json> stored_param_value_at(const engine::ClipModel& object, std::string_view key,
                                                        double frame);
[[nodiscard]] std::optional<Json> param_value_or_stored_at(const engine::ClipModel& object, double frame,
                                                           std::string_view name);
// A centre stored as two axes reads as [x, y]; any other name as its stored value at the frame.
[[nodiscard]] std::optional<Json> param_value_or_pair_at(const engine::ClipModel* object, std::string_view name,
                                                         double frame);
// The value of the key within 1e-6 of the frame (null when it has none); none without such a key.
[[nodiscard]] std::optional<Json> keyframe_value_at(const Json& keyframes, double frame);
// The text box's width or height: the first property ending with the suffix or named as the member,
// else the selected clip's textProps member, else 0.5.
[[nodiscard]] double text_box_size_value(const Json* properties, const App& app, std::string_view suffix,
                                         std::string_view member);
[[nodiscard]] std::int64_t reply_audio_count(const Json& report);
[[nodiscard]] bool is_position_param_name(std::string_view key);
// component: none for the whole pair, else 0 or 1.
[[nodiscard]] Json pair_param_json(std::optional<std::size_t> component, std::array<double, 2> pair);
[[nodiscard]] Json static_property_json(const Json& value);
[[nodiscard]] Json rect_json_array(float x, float y, float width, float height);
[[nodiscard]] Json canvas_point_to_center(double pivot_x, double pivot_y, double scale_x, double scale_y, double aspect,
                                          double angle_degrees, double x, double y);

}  // namespace lt::app
