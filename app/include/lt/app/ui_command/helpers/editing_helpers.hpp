#pragma once
// Small decisions command handlers of other subjects delegate: classifying an object, the words a Slot
// request accepts, clips and Boolean operands by id, the track a placed template goes to, an object's
// centre at the playhead, a double click on a motion path point, and the order of animation rows.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_command/helpers/pointer_helpers.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// Exact kind words: "Null" is not a null.
[[nodiscard]] bool is_null_object(const engine::ClipModel* clip);
// The notice already found, else the text-key deprecation notice of the key.
[[nodiscard]] std::optional<Json> deprecation_notice_or_text_key(std::optional<Json> found, std::string_view key);
// A copy of the member "refusal" of a preset reply.
[[nodiscard]] std::optional<Json> preset_refusal(const Json* reply);
[[nodiscard]] bool is_slot_fit_value(const std::optional<std::string>& word);
[[nodiscard]] bool is_slot_alpha_value(const std::optional<std::string>& word);

[[nodiscard]] std::optional<std::size_t> clip_index_by_id(const std::optional<std::string>& id,
                                                          const std::vector<TimelineRow>& items);
[[nodiscard]] const engine::ClipModel* scene_clip_for_item(const engine::SceneModel* scene,
                                                           const std::vector<TimelineRow>& items, bool hit,
                                                           std::size_t index);
// The clip's centre (default (0.5, 0.5)) at its own frame for the playhead; a negative frame counts as 0.
[[nodiscard]] std::optional<std::pair<double, double>> clip_centre_at_playhead(bool guard,
                                                                               const engine::SceneModel* scene,
                                                                               std::string_view clip_id,
                                                                               double playhead);

// The operands' "clips" lists of a live Boolean, searched in order.
[[nodiscard]] const Json* boolean_operand_clip(const Json& operands, std::string_view clip_id);
[[nodiscard]] const Json* clip_in_list_by_id(const Json& clips, std::string_view clip_id);
[[nodiscard]] const Json* operand_clips(const Json* operand);

// The track when it has room for [start, start + length) frames (left edge start × ppf).
[[nodiscard]] std::optional<std::string> template_track_if_room(const std::optional<std::string>& track_id,
                                                                const Json& scene, double start, double length,
                                                                double ppf);
// The video track id for a timeline row, rows counted from the top and tracks from the bottom; `shown` and
// `total` are the two video-track counts of the timeline layout.
[[nodiscard]] std::optional<std::string> track_for_row(std::optional<std::size_t> row,
                                                       const std::vector<std::string>& track_ids, std::size_t total,
                                                       std::size_t shown);

// Within 6 px of the previous click and less than 400 ms after it.
[[nodiscard]] bool is_path_point_double_click(const ClickMemory<ScreenPoint>& previous, ScreenPoint press,
                                              ClickClock::time_point now);

// The position of a row's effect entry among the object's effects (entry id -> position), for sorting the
// animation rows; a "Stagger Text" row takes the Stagger entry's position. None sorts after every position.
[[nodiscard]] std::optional<std::size_t> animation_row_order_key(std::string_view label, std::string_view key,
                                                                 const std::map<std::string, std::size_t>& effect_order,
                                                                 const std::optional<std::string>& stagger_id);

}  // namespace lt::app
