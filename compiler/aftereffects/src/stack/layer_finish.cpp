#include <fmt/format.h>

#include <array>

#include "stack/object_layer_stack.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

struct BlendModeRow {
  std::string_view apply_mode;
  std::string_view blend_mode;
  bool component = false;  // drawn with luma weights After Effects does not share
};

constexpr std::array<BlendModeRow, 17> kBlendModes{{
    {"Normal", "NORMAL"},           {"Screen", "SCREEN"},
    {"Add", "ADD"},                 {"Multiply", "MULTIPLY"},
    {"Overlay", "OVERLAY"},         {"Soft Light", "SOFT_LIGHT"},
    {"Hard Light", "HARD_LIGHT"},   {"Color Dodge", "COLOR_DODGE"},
    {"Color Burn", "COLOR_BURN"},   {"Darken", "DARKEN"},
    {"Lighten", "LIGHTEN"},         {"Difference", "DIFFERENCE"},
    {"Exclusion", "EXCLUSION"},     {"Hue", "HUE", true},
    {"Saturation", "SATURATION", true}, {"Color", "COLOR", true},
    {"Luminosity", "LUMINOSITY", true},
}};

void write_blend_mode(PlanBuild& build, StackState& state) {
  const Json* mode = member_of(state.working, "apply_mode");
  if (mode == nullptr || !mode->is_string()) return;
  const std::string& text = mode->get_ref<const std::string&>();
  for (const BlendModeRow& row : kBlendModes) {
    if (row.apply_mode != text) continue;
    state.layer["blend_mode"] = std::string(row.blend_mode);
    if (row.component)
      push_report_note_owned(build.report, state.id,
                             fmt::format("apply mode {}: component-mode luma weights unmeasured in After Effects", text));
    return;
  }
  push_report_note_owned(build.report, state.id, fmt::format("apply mode {} not mapped", text));
}

}  // namespace

void finish_layer(PlanBuild& build, StackState& state) {
  if (!state.effects.empty()) state.layer["effects"] = state.effects;
  if (member_of(state.working, "blur_keyframes") != nullptr)
    push_report_note(build.report, state.id, "blur not mapped yet");
  if (member_of(state.working, "param_keyframes") != nullptr)
    push_report_note(build.report, state.id, "effect parameter keys not mapped yet");
  write_blend_mode(build, state);
}

}  // namespace lt::ae
