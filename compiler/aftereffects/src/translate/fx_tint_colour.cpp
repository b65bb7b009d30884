// Tint as After Effects' Tint, and a colour gain as Exposure in stops.
#include <cmath>

#include "effects/effect_mappers.hpp"
#include "effects/effect_params.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void translate_tint(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect tint", &in.params, {"dark", "light", "amount"});
  const EffectParamContext c{in.frame, &in.node, in.start_frame, &in.params};
  Json props = Json::object();
  props["ADBE Tint-0001|Map Black To"] = write_effect_colour_param(c, "dark", 0.0);
  props["ADBE Tint-0002|Map White To"] = write_effect_colour_param(c, "light", 1.0);
  props["ADBE Tint-0003|Amount to Tint"] = write_effect_param(c, "amount", 1.0, 100.0);
  out.push_back(Json{{"match_name", "ADBE Tint"}, {"props", std::move(props)}});
  push_report_note(in.report, in.subject,
                   "tint: After Effects' Tint (Map Black To, Map White To, Amount to Tint), exact (measured on the "
                   "home PC: Tint works in display code with Rec.601 luma, as the canvas does since option B; an "
                   "animated colour is interpolated in codes, the canvas in linear light, so a middle frame of a "
                   "colour animation differs); colours encoded Rec.709, amount x 100");
}

void translate_colour(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect colour", &in.params, {"gain", "contrast"});
  const Json* keys = member_of(in.node, "paramKeyframes");
  const Json* gain_keys = keys != nullptr ? member_of(*keys, "gain") : nullptr;
  const auto gain = read_number_field(in.params, "gain");
  if (gain_keys != nullptr || (gain && std::abs(*gain - 1.0) > 1e-9)) {
    Json track = build_plan_track(in.frame.fps, gain_keys, in.start_frame, exposure_key_value)
                     .value_or(static_track({std::log2(std::max(gain.value_or(1.0), 1e-6))}));
    out.push_back(Json{{"match_name", "ADBE Exposure2"}, {"props", Json{{"ADBE Exposure2-0003", std::move(track)}}}});
  }
  const auto contrast = read_number_field(in.params, "contrast");
  if ((contrast && *contrast != 0.0) || (keys != nullptr && member_of(*keys, "contrast") != nullptr))
    push_report_note(in.report, in.subject,
                     "effect colour: contrast not mapped (Fusion's Contrast curve is unmeasured and After Effects has "
                     "no verified linear-light equivalent); gain only");
}

}  // namespace lt::ae
