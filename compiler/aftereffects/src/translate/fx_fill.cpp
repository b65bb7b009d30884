// A fill node as After Effects' Fill, with Levels on the alpha for a partly transparent colour.
#include <algorithm>

#include "effects/effect_mappers.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void translate_fill(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect fill", &in.params, {"color"});
  const Json* keys = member_of(in.node, "paramKeyframes");
  const Json* colour_keys = keys != nullptr ? member_of(*keys, "color") : nullptr;
  const Json* colour = member_of(in.params, "color");
  const Json fallback = Json::array({1.0, 0.75, 0.2, 1.0});
  Json track = build_plan_track(in.frame.fps, colour_keys, in.start_frame, fill_colour_key_value)
                   .value_or(static_track(read_fill_colour(colour != nullptr ? *colour : fallback)));
  double alpha = 1.0;
  if (colour != nullptr && colour->is_array() && colour->size() >= 4 && (*colour)[3].is_number())
    alpha = (*colour)[3].get<double>();
  if (colour_keys != nullptr && colour_keys->is_array() && !colour_keys->empty())
    push_report_note(in.report, in.subject,
                     "fill: an animated colour is keyed on its colour channels; its alpha is held at the first value");
  Json props = Json::object();
  props["ADBE Fill-0002|Color"] = std::move(track);
  props["ADBE Fill-0006|Invert"] = 0;
  props["ADBE Fill-0003|Horizontal Feather"] = 0;
  props["ADBE Fill-0004|Vertical Feather"] = 0;
  props["ADBE Fill-0005|Opacity"] = 1;
  out.push_back(Json{{"match_name", "ADBE Fill"}, {"props", std::move(props)}});
  const double coverage = std::clamp(alpha, 0.0, 1.0);
  if (coverage < 0.999) {
    Json levels = Json::object();
    levels["ADBE Easy Levels2-0001|Channel"] = 5;
    levels["ADBE Easy Levels2-0007|Output White"] = plan_number(coverage);
    out.push_back(Json{{"match_name", "ADBE Easy Levels2"}, {"props", std::move(levels)}});
    push_report_note(in.report, in.subject,
                     "fill: the colour's alpha scales the coverage through Levels (Alpha, Output White), because "
                     "After Effects' Fill Opacity mixes colours instead (property order unverified until the gate)");
  }
  push_report_note(in.report, in.subject,
                   "fill: After Effects' Fill (ADBE Fill), Color encoded Rec.709, Opacity 100, no mask, invert off, "
                   "feather 0; keeps the source alpha like Lumatrope's Fill");
}

}  // namespace lt::ae
