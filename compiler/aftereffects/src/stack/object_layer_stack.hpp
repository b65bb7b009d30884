#pragma once
// One payload object as one plan layer: identity and head, the body of its kind, then the
// common phases (placement, effects, wires, blend mode).
#include <optional>

#include "plan/plan_build.hpp"

namespace lt::ae {

// What the phases of one object's stack share.
struct StackState {
  std::string kind;
  std::string id;
  Json working;  // the object, or a rewritten copy of it
  double start_frame = 0.0;
  double text_scale = 1.0;
  std::optional<Json> pre_translated_effects;
  Json effects = Json::array();
  Json layer = Json::object();
};

// The layer, or none when the object is left out (the reason is in the report).
[[nodiscard]] std::optional<Json> build_object_layer_stack(const PlanFrame& frame, PlanBuild& build,
                                                           const Json& object, std::size_t index);

// The object's id as the stack names it: "id", else "clipId" when "id" is absent, else "<kind>_<index>".
[[nodiscard]] std::string stack_object_id(const Json& object, std::string_view kind, std::size_t index);

// A copy of an object with param_links in which links inside the object are baked; none without links.
[[nodiscard]] std::optional<Json> bake_same_object_links(PlanBuild& build, std::string_view id, const Json& object);

// Kind bodies; false leaves the object out.
[[nodiscard]] bool build_footage_body(const PlanFrame& frame, PlanBuild& build, StackState& state);
[[nodiscard]] bool build_text_body(const PlanFrame& frame, PlanBuild& build, StackState& state);
void build_group_body(const PlanFrame& frame, PlanBuild& build, StackState& state);

// Media fit, motion, pivot and anchor, parent and the members no phase reads.
void build_placement_phase(const PlanFrame& frame, PlanBuild& build, StackState& state);

// The effects member, members with no After Effects form and the blend mode.
void finish_layer(PlanBuild& build, StackState& state);

// The object member names every phase of the stack takes without a note.
[[nodiscard]] const std::vector<std::string_view>& known_object_members();

}  // namespace lt::ae
