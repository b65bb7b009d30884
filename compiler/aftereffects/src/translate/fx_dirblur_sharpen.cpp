// Directional blur as Directional Blur and sharpen as Unsharp Mask.
#include "effects/effect_mappers.hpp"
#include "effects/effect_params.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

const Json* param_keys(const FxArmInput& in, std::string_view name) {
  const Json* keys = member_of(in.node, "paramKeyframes");
  return keys != nullptr ? member_of(*keys, name) : nullptr;
}

}  // namespace

void translate_dirblur(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect dirblur", &in.params, {"length", "angle", "kind"});
  const double own_angle = sample_keys_at(member_of(in.object, "angle_keyframes"), 0.0).value_or(0.0);
  const EffectParamContext c{in.frame, &in.node, in.start_frame, &in.params};
  Json props = Json::object();
  if (in.gather) {
    const ParamInputs inputs{{param_keys(in, "angle"), param_keys(in, "length")},
                             {number_or(in.params, "angle", 0.0), number_or(in.params, "length", 40.0)}};
    props["ADBE Motion Blur-0001"] =
        combine_param_tracks(in.frame.fps, in.start_frame, inputs, in.gather, dirblur_direction_mapper(own_angle));
    props["ADBE Motion Blur-0002"] =
        combine_param_tracks(in.frame.fps, in.start_frame, inputs, in.gather, dirblur_length_mapper(in.frame.width));
  } else {
    props["ADBE Motion Blur-0001"] = write_effect_param_linear(c, "angle", 0.0, -1.0, 90.0 - own_angle);
    props["ADBE Motion Blur-0002"] = write_effect_param(c, "length", 40.0, in.frame.width / 1920.0 * 0.76);
  }
  out.push_back(Json{{"match_name", "ADBE Motion Blur"}, {"props", std::move(props)}});
  push_report_note(in.report, in.subject,
                   "directional blur: After Effects' Directional Blur, a tent kernel, not the canvas's box "
                   "(approximate); length scaled by W / 1920, Direction = 90 - angle - the object's own angle, Blur "
                   "Length 0.76 x px");
}

void translate_sharpen(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect sharpen", &in.params, {"amount", "radius", "alpha"});
  const EffectParamContext c{in.frame, &in.node, in.start_frame, &in.params};
  const double radius_factor = in.frame.width / 1920.0 * 1.7;
  Json props = Json::object();
  props["ADBE Unsharp Mask2-0001|Amount"] = write_effect_param(c, "amount", 1.0, 80.0);
  props["ADBE Unsharp Mask2-0002|Radius"] =
      write_scaled_effect_param(ScaledEffectParamContext{in.gather, c}, "radius", 1.5, radius_factor);
  props["ADBE Unsharp Mask2-0003|Threshold"] = static_track({0.0});
  out.push_back(Json{{"match_name", "ADBE Unsharp Mask2"}, {"props", std::move(props)}});
  push_report_note(in.report, in.subject,
                   "sharpen: After Effects' Unsharp Mask (approximate, measured on the home PC: Amount x 80 percent, "
                   "Radius x 1.7 x W / 1920 px, Threshold 0; it sharpens colour steps inside a layer and, like the "
                   "canvas, not an edge against transparency; its dark dip is weaker than the canvas's), match names "
                   "and order as measured");
}

}  // namespace lt::ae
