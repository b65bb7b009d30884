#pragma once
// An object's effect nodes as After Effects effects and helper records, in node order, each
// tagged with the node it came from.
#include <optional>

#include "plan/plan_build.hpp"
#include "effects/chromatic_tracks.hpp"
#include "tracks/param_tracks.hpp"

namespace lt::ae {

// What every arm of the walk receives for one node.
struct FxArmInput {
  const PlanFrame& frame;
  Json& report;
  std::string_view subject;
  const Json& object;
  const Json& node;
  const Json& params;  // a copy of the node's params, or an empty object
  std::optional<FactorPair> gather;
  double start_frame = 0.0;
  bool gradient_fill = false;
};

struct FxTranslateOptions {
  bool gradient_fill = false;  // the object is drawn with a gradient fill
  std::optional<FactorPair> gather;
  bool gathered = false;      // the effects act on a gathered picture of the object
  bool effect_ahead = false;  // the caller puts one more effect ahead of the list
};

[[nodiscard]] Json translate_fx_node(const PlanFrame& frame, Json& report, std::string_view subject, const Json& object,
                                     const FxTranslateOptions& options);

// An effect centre from the node's x and y (fractions, y up) in layer pixels with y from the top;
// keyed centres are baked one key per whole frame within the object's life.
[[nodiscard]] Json build_centre_track(const FxArmInput& in, std::string_view what);

// The arms.
void translate_blur(const FxArmInput& in, Json& out);
void translate_levels(const FxArmInput& in, Json& out);
void translate_huesat(const FxArmInput& in, Json& out);
void translate_posterize(const FxArmInput& in, Json& out);
void translate_pixelate(const FxArmInput& in, Json& out);
void translate_tint(const FxArmInput& in, Json& out);
void translate_fill(const FxArmInput& in, Json& out);
void translate_shadow(const FxArmInput& in, Json& out);
void translate_zoomblur(const FxArmInput& in, Json& out);
void translate_grain(const FxArmInput& in, Json& out);
void translate_lens(const FxArmInput& in, Json& out);
void translate_vignette(const FxArmInput& in, Json& out);
void translate_glow(const FxArmInput& in, Json& out);
void translate_chromatic(const FxArmInput& in, Json& out);
// "<kind>: keys on <names> not mapped (the static values are used)" for an arm that reads statics only.
void note_ignored_keys(const FxArmInput& in, std::string_view kind);
void translate_dirblur(const FxArmInput& in, Json& out);
void translate_sharpen(const FxArmInput& in, Json& out);
void translate_colour(const FxArmInput& in, Json& out);

}  // namespace lt::ae
