// Chromatic aberration: VR Chromatic Aberrations on a plain radial adjustment layer, else (and as
// its fallback) three Set Channels copies of the layer blended with Add.
#include <algorithm>
#include <cmath>

#include "effects/chromatic_tracks.hpp"
#include "effects/effect_mappers.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

bool keyed(const Json* keys, std::string_view name) {
  const Json* list = keys != nullptr ? member_of(*keys, name) : nullptr;
  return list != nullptr && list->is_array() && !list->empty();
}

bool read_invert(const Json& params) {
  const Json* value = member_of(params, "invert");
  if (value == nullptr) return false;
  if (value->is_boolean()) return value->get<bool>();
  return value->is_number() && value->get<double>() > 0.5;
}

struct Channel {
  std::string_view name;
  double fallback;
  std::string_view key;
};

constexpr std::array<Channel, 3> kChannels{{
    {"red", 1.0, "Mettle SkyBox Chromatic Aberrat-0004|Aberration (Red)"},
    {"green", 0.0, "Mettle SkyBox Chromatic Aberrat-0005|Aberration (Green)"},
    {"blue", -1.0, "Mettle SkyBox Chromatic Aberrat-0006|Aberration (Blue)"},
}};

}  // namespace

void translate_chromatic(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect chromatic", &in.params,
                        {"amount", "x", "y", "red", "green", "blue", "falloff", "invert", "mode", "angle"});
  const Json* keys = member_of(in.node, "paramKeyframes");
  const auto key_list = [keys](std::string_view name) { return keys != nullptr ? member_of(*keys, name) : nullptr; };
  const Json* mode = member_of(in.params, "mode");
  const bool linear = mode != nullptr && *mode == "linear";
  const double amount = number_or(in.params, "amount", 4.0);
  const double x = number_or(in.params, "x", 0.5);
  const double y = number_or(in.params, "y", 0.5);
  const double falloff = number_or(in.params, "falloff", 0.0);
  const bool invert = read_invert(in.params);
  const double width = in.frame.width, height = in.frame.height;
  const ValuesMapper to_pixels = point_value_mapper(width, height);
  const Json point =
      build_param_track(in.frame.fps, in.start_frame, ParamInputs{{key_list("x"), key_list("y")}, {x, y}}, to_pixels);
  const bool keyed_centre = keyed(keys, "x") || keyed(keys, "y");

  Json helper = Json::object();
  helper["helper"] = "chromatic3";
  helper["linear"] = linear;
  helper["centre"] = keyed_centre ? build_centre_track(in, "chromatic centre") : point;
  helper["falloff"] = plan_number(falloff);
  helper["invert"] = invert;
  helper["set_channels"] = Json{{"red", 1}, {"green", 2}, {"blue", 3}, {"alpha", 4}, {"off", 10}};
  const ChromaticContext context{in.frame, in.start_frame, &in.node, amount, number_or(in.params, "angle", 0.0),
                                 in.gather};
  Json channels = Json::array();
  for (const Channel& channel : kChannels) {
    channels.push_back(build_fx_param_tracks(context, channel.name, number_or(in.params, channel.name, channel.fallback),
                                             channel.name));
  }
  helper["channels"] = std::move(channels);

  const bool adjustment = [&] {
    const Json* kind = member_of(in.object, "kind");
    return kind != nullptr && *kind == "adjustment";
  }();
  bool precomp = false;
  if (adjustment) {
    const double g = std::max(std::abs(x - 0.5) * width, std::abs(y - 0.5) * height) / width;
    precomp = keyed_centre || linear || (std::abs(amount) * 4.0 * g > 0.5 && g > 0.02);
  }
  if (precomp) helper["precomp"] = true;
  helper["stack_index"] = out.size();

  if (linear || precomp || !adjustment) {
    out.push_back(std::move(helper));
    push_report_note_owned(
        in.report, in.subject,
        linear ? "chromatic: LINEAR mode is built from three copies of the layer (Set Channels isolates red, green "
                 "and blue, each copy moved along the angle by amount x its share, Add blend); the Falloff is not "
                 "applied on this route; approximate and uncalibrated (the home PC calibrates, branch "
                 "e83-chromatic-ae)"
               : "chromatic: RADIAL mode is built from three copies of the layer (Set Channels isolates red, green "
                 "and blue, each copy scaled about the centre by amount x its share, Add blend); the Falloff is not "
                 "applied on this route; approximate and uncalibrated (the home PC calibrates, branch "
                 "e83-chromatic-ae)");
    return;
  }
  Json props = Json::object();
  props["Mettle SkyBox Chromatic Aberrat-0003|Point of Interest"] = point;
  for (const Channel& channel : kChannels) {
    props[std::string(channel.key)] = build_param_track(
        in.frame.fps, in.start_frame,
        ParamInputs{{key_list("amount"), key_list(channel.name)},
                    {amount, number_or(in.params, channel.name, channel.fallback)}},
        chromatic_aberration_mapper(width));
  }
  props["Mettle SkyBox Chromatic Aberrat-0007|Falloff Distance"] =
      build_param_track(in.frame.fps, in.start_frame, ParamInputs{{key_list("falloff")}, {falloff}},
                        falloff_distance_mapper);
  props["Mettle SkyBox Chromatic Aberrat-0008|Falloff Invert"] = static_track({invert ? 1.0 : 0.0});
  props["Mettle SkyBox Chromatic Aberrat-0010|Horizontal Field of View"] = static_track({60.0});
  props["Mettle SkyBox Chromatic Aberrat-0011|Vertical Field of View"] = static_track({60.0});
  out.push_back(Json{{"match_name", "Mettle SkyBox Chromatic Aberrat"},
                     {"props", std::move(props)},
                     {"fallback", std::move(helper)}});
  push_report_note(in.report, in.subject,
                   "chromatic: After Effects' VR Chromatic Aberrations (Aberration Red/Green/Blue = -amount x share, "
                   "Point of Interest, Falloff Distance, Falloff Invert); approximate and UNCALIBRATED (every scale "
                   "is a provisional constant, the home PC calibrates on e83-chromatic-ae); if the plug-in is "
                   "missing the three-copy Set Channels route is built instead");
}

}  // namespace lt::ae
