// A vignette as a helper record: an Exposure seen through an inverted, feathered circular mask on
// an adjustment layer that the layer builder makes above the object.
#include <cmath>

#include "effects/effect_mappers.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

// The amount the mask edge is fitted for: the strongest keyed amount, else the static one.
double fit_amount(const Json* keys, double static_amount) {
  if (keys == nullptr || !keys->is_array() || keys->empty()) return static_amount;
  double strongest = 0.0;
  for (const Json& key : *keys) {
    const auto value = read_number_field(key, "value");
    if (value && std::abs(*value) > std::abs(strongest)) strongest = *value;
  }
  return strongest;
}

}  // namespace

void translate_vignette(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect vignette", &in.params,
                        {"amount", "size", "softness", "roundness"});
  const Json* keys = member_of(in.node, "paramKeyframes");
  const auto keyed = [keys](std::string_view name) { return keys != nullptr ? member_of(*keys, name) : nullptr; };
  const double amount = number_or(in.params, "amount", 0.5);
  const ParamInputs edge{{keyed("size"), keyed("softness")},
                         {number_or(in.params, "size", 0.4), number_or(in.params, "softness", 0.8)}};
  const double a = fit_amount(keyed("amount"), amount);
  const double fps = in.frame.fps;
  Json record = Json::object();
  record["helper"] = "vignette";
  record["solid"] = 1400;
  record["unit"] = 500;
  record["centre"] = plan_numbers({in.frame.width * 0.5, in.frame.height * 0.5});
  record["exposure"] =
      build_param_track(fps, in.start_frame, ParamInputs{{keyed("amount")}, {amount}}, vignette_exposure_mapper);
  record["expansion"] = build_param_track(fps, in.start_frame, edge, vignette_expansion_mapper(a));
  record["feather"] = build_param_track(fps, in.start_frame, edge, vignette_feather_mapper(a));
  record["scale"] = build_param_track(fps, in.start_frame,
                                      ParamInputs{{keyed("roundness")}, {number_or(in.params, "roundness", 0.0)}},
                                      vignette_scale_mapper(in.frame.width, in.frame.height));
  out.push_back(std::move(record));
  push_report_note(in.report, in.subject,
                   "vignette: a helper adjustment layer above the object (Exposure of log2(1 - amount) stops through "
                   "an inverted, feathered circular mask stretched to the ellipse), matted by the object's alpha; "
                   "approximate (measured on the home PC: the mask blends in gamma space and is fitted, so the ramp "
                   "is within 2-4 of 255 at ordinary settings and 9-10 at Amount 100 % or Roundness 50 %)");
}

}  // namespace lt::ae
