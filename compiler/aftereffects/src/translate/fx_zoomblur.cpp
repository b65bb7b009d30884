// Zoom blur as Radial Blur of type Zoom.
#include "effects/effect_mappers.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void translate_zoomblur(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect zoomblur", &in.params, {"amount", "x", "y", "kind"});
  const Json* keys = member_of(in.node, "paramKeyframes");
  Json amount =
      build_plan_track(in.frame.fps, keys != nullptr ? member_of(*keys, "amount") : nullptr, in.start_frame,
                       zoom_amount_key_value)
          .value_or(static_track({number_or(in.params, "amount", 0.2) * 225.0}));
  Json props = Json::object();
  props["ADBE Radial Blur-0001|Amount"] = std::move(amount);
  props["ADBE Radial Blur-0002|Center"] = build_centre_track(in, "zoom blur centre");
  props["ADBE Radial Blur-0003|Type"] = static_track({2.0});
  props["ADBE Radial Blur-0004|Antialiasing (Best Quality)"] = static_track({2.0});
  out.push_back(Json{{"match_name", "ADBE Radial Blur"}, {"props", std::move(props)}});
  // The note says the factor the plan writes.
  push_report_note(in.report, in.subject,
                   "zoom blur: After Effects' Radial Blur, type Zoom (approximate: its algorithm differs from the "
                   "canvas's box); Amount x 225, Center in layer pixels (y from the top), match names and order "
                   "unverified");
}

}  // namespace lt::ae
