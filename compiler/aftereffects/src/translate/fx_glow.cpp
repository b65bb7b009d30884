// A glow as blur, levels and composite (the canvas's halo, gain and mix), or After Effects' Glow
// on a gradient fill.
#include <algorithm>
#include <cmath>

#include "effects/effect_mappers.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {

void note_ignored_keys(const FxArmInput& in, std::string_view kind) {
  const Json* keys = member_of(in.node, "paramKeyframes");
  if (keys == nullptr || !keys->is_object() || keys->empty()) return;
  std::vector<std::string> names;
  for (const auto& [name, list] : keys->items()) names.push_back(name);
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  push_report_note_owned(in.report, in.subject,
                         std::string(kind) + ": keys on " + joined + " not mapped (the static values are used)");
}

void translate_glow(const FxArmInput& in, Json& out) {
  const double amount = number_or(in.params, "amount", 0.8);
  const double blend = number_or(in.params, "blend", 0.2);
  const double sigma0 = number_or(in.params, "size", 10.0) * 1.15 * in.frame.width / 1920;
  const auto track = [&](double k) {
    const FactorMapper mapper = [sigma0, k](const std::vector<double>&, double sx, double sy) {
      return std::vector<double>{std::sqrt(std::abs(sx * sy)) * sigma0 * k};
    };
    return combine_param_tracks(in.frame.fps, in.start_frame, ParamInputs{}, in.gather, mapper);
  };
  const Json probe = track(1.0);
  const Json* probe_value = json_at_pointer(probe, "/value/0");
  const double sigma = probe_value != nullptr && probe_value->is_number() ? probe_value->get<double>() : sigma0;
  if (in.gather && is_scale_non_uniform(*in.gather))
    push_report_note(in.report, in.subject,
                     "glow after a gather on a non-uniformly scaled object: the halo is scaled by the mean of the two "
                     "axes (approximate)");
  note_ignored_keys(in, "glow");
  const double gain = 1.0 / (1.0 - std::clamp(amount, 0.0, 0.995));
  if (in.gradient_fill) {
    push_report_note(in.report, in.subject, "glow on a gradient fill: After Effects' Glow, approximate (halo matched)");
    Json props = Json::object();
    props["ADBE Glo2-0003"] = unwrap_static_track(track(2.58));
    props["ADBE Glo2-0004"] = plan_number(gain * blend);
    out.push_back(Json{{"match_name", "ADBE Glo2"}, {"props", std::move(props)}});
    return;
  }
  Json blur = Json::object();
  blur["ADBE Gaussian Blur 2-0001"] = unwrap_static_track(track(3.55));
  blur["ADBE Gaussian Blur 2-0003"] = 0;
  out.push_back(Json{{"match_name", "ADBE Gaussian Blur 2"}, {"props", std::move(blur)}});
  const double g = std::max(gain * blend, 0.000001);
  Json levels = Json::object();
  levels["ADBE Easy Levels2-0001|Channel"] = 5;
  levels["ADBE Easy Levels2-0004|Input White"] = plan_number(std::min(1.0 / g, 1.0));
  levels["ADBE Easy Levels2-0007|Output White"] = plan_number(std::min(g, 1.0));
  out.push_back(Json{{"match_name", "ADBE Easy Levels2"}, {"props", std::move(levels)}});
  Json composite = Json::object();
  composite["CC Composite-0001"] = plan_number((1.0 - blend) * 100.0);
  composite["CC Composite-0002"] = 11;
  composite["CC Composite-0003"] = 0;
  Json model = Json::object();
  model["sigma_px"] = plan_number(sigma);
  model["blend"] = plan_number(blend);
  model["gain"] = plan_number(gain);
  out.push_back(Json{{"match_name", "CC Composite"}, {"props", std::move(composite)}, {"model", std::move(model)}});
}

}  // namespace lt::ae
