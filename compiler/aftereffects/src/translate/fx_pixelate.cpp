// Pixelate as Mosaic with the app's block counts.
#include <algorithm>
#include <cmath>

#include "effects/effect_mappers.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void translate_pixelate(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect pixelate", &in.params, {"hblocks", "vblocks", "size"});
  const double s = std::clamp(number_or(in.params, "size", 16.0), 1.0, 200.0);
  const double across = std::max(1.0, std::round(1920.0 / s));
  const double down = std::max(1.0, std::round(1920.0 * in.frame.height / (s * std::max(in.frame.width, 1.0))));
  const Json* keys = member_of(in.node, "paramKeyframes");
  const auto blocks = [&](std::string_view name, double derived, bool horizontal) {
    const Json* list = keys != nullptr ? member_of(*keys, name) : nullptr;
    // Mosaic takes whole block counts: every count is rounded and at least 1.
    if (in.gather)
      return combine_param_tracks(in.frame.fps, in.start_frame, ParamInputs{{list}, {derived}}, in.gather,
                                  mosaic_blocks_mapper(horizontal));
    return combine_param_tracks(in.frame.fps, in.start_frame,
                                ParamInputs{{list}, {number_or(in.params, name, derived)}}, std::nullopt,
                                mosaic_blocks_mapper(horizontal));
  };
  Json props = Json::object();
  props["Horizontal Blocks|ADBE Mosaic-0001"] = blocks("hblocks", across, true);
  props["Vertical Blocks|ADBE Mosaic-0002"] = blocks("vblocks", down, false);
  props["Sharp Colors|ADBE Mosaic-0003"] = static_track({0.0});
  out.push_back(Json{{"match_name", "ADBE Mosaic"}, {"props", std::move(props)}});
  push_report_note(in.report, in.subject,
                   "pixelate: After Effects' Mosaic with the app's block counts (Sharp Colors off = the mean of each "
                   "block); approximate until measured (where the cuts fall when a block does not divide the layer, "
                   "and the blocks limit)");
}

}  // namespace lt::ae
