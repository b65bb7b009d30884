// The circular lens as After Effects' Bulge.
#include "effects/effect_params.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void translate_lens(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect lens", &in.params, {"strength", "radius", "x", "y"});
  const EffectParamContext c{in.frame, &in.node, in.start_frame, &in.params};
  Json centre = build_centre_track(in, "lens centre");
  Json radius = write_scaled_effect_param(ScaledEffectParamContext{in.gather, c}, "radius", 300.0,
                                          in.frame.width / 1920.0);
  Json props = Json::object();
  props["ADBE Bulge-0001|Horizontal Radius"] = radius;
  props["ADBE Bulge-0002|Vertical Radius"] = std::move(radius);
  props["ADBE Bulge-0003|Bulge Center"] = std::move(centre);
  props["ADBE Bulge-0004|Bulge Height"] = write_effect_param(c, "strength", 0.5, 1.0 / 0.425);
  out.push_back(Json{{"match_name", "ADBE Bulge"}, {"props", std::move(props)}});
  push_report_note(in.report, in.subject,
                   "lens: After Effects' Bulge (approximate, measured on the home PC: radius in layer px, Bulge Height "
                   "= strength / 0.425, Center in layer pixels with y from the top; the profile fits the canvas's "
                   "within 0.03-0.09 of the map), match names tried first, display names second");
}

}  // namespace lt::ae
