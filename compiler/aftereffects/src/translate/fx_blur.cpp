#include <cmath>
#include <tuple>

#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

double blurriness(double size, double width, double factor) { return size * 1.15 * width / 1920 * 3.55 * factor; }

const Json* param_keys(const FxArmInput& in, std::string_view name) {
  const Json* keys = member_of(in.node, "paramKeyframes");
  return keys != nullptr ? member_of(*keys, name) : nullptr;
}

double static_param(const Json& params, std::string_view name, double fallback) {
  const Json* value = member_of(params, name);
  return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

Json gaussian_blur(Json blurriness_track, int direction, std::string_view part) {
  Json record = Json::object();
  if (!part.empty()) record["fx_part"] = std::string(part);
  record["match_name"] = "ADBE Gaussian Blur 2";
  Json props = Json::object();
  props["ADBE Gaussian Blur 2-0001"] = std::move(blurriness_track);
  if (direction != 0) props["ADBE Gaussian Blur 2-0002"] = direction;
  props["ADBE Gaussian Blur 2-0003"] = 0;
  record["props"] = std::move(props);
  return record;
}

}  // namespace

void translate_blur(const FxArmInput& in, Json& out) {
  const ParamInputs inputs{{param_keys(in, "size")}, {static_param(in.params, "size", 0.0)}};
  const double width = in.frame.width;
  if (in.gather && is_scale_non_uniform(*in.gather)) {
    // A mirrored axis blurs by the magnitude of its scale.
    for (const auto& [part, direction, pass_axis] : {std::tuple{"h", 2, 0}, std::tuple{"v", 3, 1}}) {
      const int axis = pass_axis;
      const FactorMapper mapper = [width, axis](const std::vector<double>& v, double sx, double sy) {
        return std::vector<double>{blurriness(v[0], width, std::abs(axis == 0 ? sx : sy))};
      };
      out.push_back(gaussian_blur(combine_param_tracks(in.frame.fps, in.start_frame, inputs, in.gather, mapper),
                                  direction, part));
    }
    push_report_note(in.report, in.subject,
                     "blur after a gather on a non-uniformly scaled object: a horizontal and a vertical Gaussian "
                     "blur, each at the object's scale on its axis");
  } else {
    const FactorMapper mapper = [width](const std::vector<double>& v, double sx, double sy) {
      return std::vector<double>{blurriness(v[0], width, std::sqrt(std::abs(sx * sy)))};
    };
    out.push_back(gaussian_blur(combine_param_tracks(in.frame.fps, in.start_frame, inputs, in.gather, mapper), 0, ""));
  }
  if (const Json* filter = member_of(in.params, "filter"); filter != nullptr && *filter == "box")
    push_report_note(in.report, in.subject, "box blur drawn as Gaussian");
}

}  // namespace lt::ae
