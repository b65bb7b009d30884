// Levels, hue/saturation and posterize: one colour effect each, the same under a gather.
#include "effects/effect_mappers.hpp"
#include "effects/effect_params.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

EffectParamContext param_context(const FxArmInput& in) { return {in.frame, &in.node, in.start_frame, &in.params}; }

// A track of one param whose every value goes through `mapper`; static from the param or its default.
Json mapped_track(const FxArmInput& in, std::string_view name, double fallback, const PlanValueMapper& mapper) {
  const Json* keys = member_of(in.node, "paramKeyframes");
  if (auto track = build_plan_track(in.frame.fps, keys != nullptr ? member_of(*keys, name) : nullptr, in.start_frame,
                                    mapper))
    return *track;
  const Json* value = member_of(in.params, name);
  const Json number = value != nullptr && value->is_number() ? *value : Json(fallback);
  return static_track(mapper(number).value_or(std::vector<double>{fallback}));
}

void push_effect(Json& out, std::string_view match_name, Json props) {
  out.push_back(Json{{"match_name", std::string(match_name)}, {"props", std::move(props)}});
}

}  // namespace

void translate_levels(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect levels", &in.params,
                        {"inblack", "inwhite", "gamma", "outblack", "outwhite"});
  const EffectParamContext c = param_context(in);
  Json props = Json::object();
  props["ADBE Pro Levels2-0004|Input Black"] = write_effect_param(c, "inblack", 0.0, 1.0);
  props["ADBE Pro Levels2-0005|Input White"] = write_effect_param(c, "inwhite", 1.0, 1.0);
  props["ADBE Pro Levels2-0006|Gamma"] = write_effect_param(c, "gamma", 1.0, 1.0);
  props["ADBE Pro Levels2-0007|Output Black"] = write_effect_param(c, "outblack", 0.0, 1.0);
  props["ADBE Pro Levels2-0008|Output White"] = write_effect_param(c, "outwhite", 1.0, 1.0);
  push_effect(out, "ADBE Pro Levels2", std::move(props));
  push_report_note(in.report, in.subject,
                   "levels: After Effects' Levels (Individual Controls, ADBE Pro Levels2, master RGB; measured on the "
                   "home PC: values 0-1, the displayed-colour formula; the Easy Levels effect cannot be keyframed, so "
                   "this one is used), match names tried first, display names second");
}

void translate_huesat(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect huesat", &in.params, {"hue", "saturation", "lightness"});
  const EffectParamContext c = param_context(in);
  Json props = Json::object();
  props["Master Hue|ADBE HUE SATURATION-0004"] = write_effect_param(c, "hue", 0.0, 1.0);
  props["Master Saturation|ADBE HUE SATURATION-0005"] = mapped_track(in, "saturation", 1.0, saturation_key_value);
  props["Master Lightness|ADBE HUE SATURATION-0006"] = write_effect_param(c, "lightness", 0.0, 100.0);
  push_effect(out, "ADBE HUE SATURATION", std::move(props));
  push_report_note(in.report, in.subject,
                   "hue/saturation: After Effects' Hue/Saturation (Master Hue, Master Saturation: 100 (1 - 1 / f) "
                   "above 100 %, Master Lightness), the canvas's own HLS model; measured on the home PC");
}

void translate_posterize(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect posterize", &in.params, {"levels"});
  Json props = Json::object();
  props["ADBE Posterize-0001|Level"] = mapped_track(in, "levels", 6.0, posterize_level_key_value);
  push_effect(out, "ADBE Posterize", std::move(props));
  push_report_note(in.report, in.subject,
                   "posterize: After Effects' Posterize (measured on the home PC: Level = the levels as a whole "
                   "number; n bands with values k / (n - 1) and edges at k / n, exactly the canvas), match name tried "
                   "first, display name second");
}

}  // namespace lt::ae
