#pragma once
// Masks and mattes as track mattes of the layer below, and merge operators that gather the
// layers below into a precomp the object uses as its matte.
#include "plan/plan_build.hpp"

namespace lt::ae {

// The state build_object_layers shares with these steps.
struct LayerListState {
  Json out = Json::array();
  // The last layer appended came from an ordinary object.
  bool mapped_below = false;
};

// "LUMA", "LUMA_INVERTED", "ALPHA" or "ALPHA_INVERTED" from the mask_ (else matte_) members.
[[nodiscard]] std::string_view matte_type_of(const Json& object);

// Appends the layer as the matte of the layer below, or leaves it out with a note.
void attach_matte(const PlanFrame& frame, PlanBuild& build, const Json& object, Json layer, LayerListState& list);

enum class MergeOutcome { kNormal, kLeftOut, kGathered };

// Applies `merge_operator`: a gathering merge appends the layer and its matte precomp itself.
[[nodiscard]] MergeOutcome apply_merge_operator(const PlanFrame& frame, PlanBuild& build, const Json& object,
                                                const Json& layer, LayerListState& list);

}  // namespace lt::ae
