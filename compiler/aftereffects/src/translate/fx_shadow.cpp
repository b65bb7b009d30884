// A drop shadow as After Effects' Drop Shadow: the offset as a direction and a distance.
#include "effects/effect_mappers.hpp"
#include "effects/effect_params.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void translate_shadow(const FxArmInput& in, Json& out) {
  const double dx = number_or(in.params, "x", 0.012) * in.frame.width;
  const double dy = -number_or(in.params, "y", -0.012) * in.frame.height;
  const double softness = in.frame.width * (number_or(in.params, "softness", 0.01) * 0.44) * 4.9;
  const auto track = [&](const FactorMapper& mapper) {
    return unwrap_static_track(combine_param_tracks(in.frame.fps, in.start_frame, ParamInputs{}, in.gather, mapper));
  };
  Json props = Json::object();
  props["ADBE Drop Shadow-0001"] = plan_numbers(read_colour_channels({"red", "green", "blue"}, in.params));
  props["ADBE Drop Shadow-0002"] = plan_number(number_or(in.params, "opacity", 0.5) * 255.0);
  props["ADBE Drop Shadow-0003"] = track(shadow_direction_mapper(dx, dy));
  props["ADBE Drop Shadow-0004"] = track(shadow_distance_mapper(dx, dy));
  props["ADBE Drop Shadow-0005"] = track(scaled_constant_mapper(softness));
  out.push_back(Json{{"match_name", "ADBE Drop Shadow"}, {"props", std::move(props)}});
  push_report_note(in.report, in.subject,
                   "shadow: offsets, softness and colour from the canvas; opacity is After Effects' 0-255 scale, "
                   "unmeasured against Lumatrope's");
  note_ignored_keys(in, "shadow");
}

}  // namespace lt::ae
