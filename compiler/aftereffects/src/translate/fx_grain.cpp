// Grain as Add Grain, named by both of its match names.
#include <cmath>

#include "effects/effect_params.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void translate_grain(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect grain", &in.params,
                        {"amount", "size", "softness", "colour", "animated", "seed", "monochrome", "_frame"});
  const EffectParamContext c{in.frame, &in.node, in.start_frame, &in.params};
  const double size_factor = in.frame.width / 1920.0 * 0.41;
  const auto size = read_number_field(in.params, "size");
  const double intensity_factor = size ? 13.0 * std::pow(std::max(*size, 0.1) / 1.5, -0.29) : 13.0;
  bool animated = true;
  if (const Json* value = member_of(in.params, "animated"); value != nullptr) {
    if (value->is_boolean()) animated = value->get<bool>();
    if (value->is_number()) animated = value->get<double>() > 0.5;
  }
  Json props = Json::object();
  props["Viewing Mode"] = static_track({3.0});
  props["Intensity"] = write_effect_param(c, "amount", 0.25, intensity_factor);
  props["Size"] = write_scaled_effect_param(ScaledEffectParamContext{in.gather, c}, "size", 1.5, size_factor);
  props["Softness"] = write_effect_param(c, "softness", 0.3, 10.0 / 3.0);
  props["Saturation"] = write_effect_param(c, "colour", 0.25, 2.5);
  props["Animation Speed|Animation speed"] = static_track({animated ? 1.0 : 0.0});
  props["Random Seed|Seed"] = static_track({number_or(in.params, "seed", 1.0)});
  out.push_back(Json{{"match_name", "VISINF Grain Implant"},
                     {"alt_match_names", Json::array({"ADBE Add Grain"})},
                     {"props", std::move(props)}});
  push_report_note(in.report, in.subject,
                   "grain: After Effects' Add Grain, approximate (same strength, size and character, not the same "
                   "pixels); the canvas weights the grain to the mid-tones");
}

}  // namespace lt::ae
