#pragma once
// Questions asked of a read clip many times per frame, and the property keys of its parameters.
// All are pure functions of the read clip; a ppf that is not above 0 counts as 1.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lt/engine/read_model/clip_model.hpp"

namespace lt::engine {

// Clip-local frame = floor(sourceIn + 0.5) + frame - left / ppf, and its exact inverse.
[[nodiscard]] double comp_to_clip_frame(const ClipModel& clip, double frame, double ppf);
[[nodiscard]] double clip_to_comp_frame(const ClipModel& clip, double frame, double ppf);
// A clip covers at least one frame, whatever its duration.
[[nodiscard]] bool clip_covers_frame(const ClipModel& clip, double frame, double ppf);
[[nodiscard]] bool mask_target_covers(const MaskTargetModel& target, double clip_frame, double clip_duration);
// (container, entry id) of the first entry with that cap.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> find_clip_entry(const ClipModel& clip, std::string_view cap);
// False only when the clip's first effects entry with that cap is switched off.
[[nodiscard]] bool cap_entry_enabled(const ClipModel& clip, std::string_view cap);
[[nodiscard]] bool is_promoted(const ClipModel& clip, std::string_view key);
[[nodiscard]] bool is_lowered(const ClipModel& clip, std::string_view key);
[[nodiscard]] bool is_raised_up(const ClipModel& clip, std::string_view key);

// The key a short name stands for on the read clip, or the name unchanged.
[[nodiscard]] std::string model_param_key(const ClipModel& clip, std::string_view name);
[[nodiscard]] const PropertyModel* find_model_param(const ClipModel& clip, std::string_view name);
// (centerX key, centerY key) when the name means the centre and it is stored as two axes.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> center_pair_keys(const ClipModel& clip,
                                                                                  std::string_view name);
[[nodiscard]] std::optional<std::pair<std::string, int>> center_axis_of_key(const ClipModel& clip, std::string_view key);
// (pair key, axis) when a single axis is to be read from a stored pair property.
[[nodiscard]] std::optional<std::pair<std::string, int>> axis_of_pair_key(const ClipModel& clip, std::string_view key);
[[nodiscard]] std::optional<std::string> model_source_entry_id(const ClipModel& clip, std::string_view cap);
[[nodiscard]] std::optional<std::string> source_text_param(const ClipModel& clip, std::string_view cap,
                                                           std::string_view param);
// The number the parameter holds over the frames (its prevailing value), or the default.
[[nodiscard]] double model_param_number_at(const ClipModel& clip, double first, double last, std::string_view name,
                                           double fallback);
struct HeldAngleAndSize {
  double angle = 0;
  double size = 1;
  double passed = 0;
};
// The rotation and uniform scale the clip holds over its span; the float is passed through.
[[nodiscard]] HeldAngleAndSize held_angle_and_size(const ClipModel& clip, double passed);

}  // namespace lt::engine
