#pragma once
// The six motion presets (named entrance animations) and their expansion into one anim.set call.
#include <span>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

struct PresetParam {
  std::string_view name;
  std::string_view unit;  // "time", "px", "keyword", "factor", "css easing"
  std::string_view default_text;
  std::string_view about;
};

struct MotionPreset {
  std::string_view name;
  std::string_view about;
  std::string_view applies;
  std::span<const PresetParam> params;
};

[[nodiscard]] std::span<const MotionPreset> motion_presets();
[[nodiscard]] Json motion_preset_catalogue();
[[nodiscard]] Json motion_preset_json(const MotionPreset& preset);
[[nodiscard]] Json preset_param_json(const PresetParam& param);
// The arguments of one anim.set call, or a bad-preset refusal. Values are passed on unchecked.
[[nodiscard]] DesignResult<Json> expand_motion_preset(std::string_view name, const Json& params);
[[nodiscard]] Json preset_param_value(const Json& params, const MotionPreset& preset, std::string_view name);
void copy_preset_timing(const Json& params, const MotionPreset& preset, Json& args);
[[nodiscard]] DesignRefusal preset_refusal(std::string why, Json example);

}  // namespace lt::units
