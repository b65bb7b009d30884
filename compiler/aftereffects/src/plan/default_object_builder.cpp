#include <fmt/format.h>

#include "motion/motion_tracks.hpp"
#include "plan/plan_root.hpp"

namespace lt::ae {
namespace {

// Until the layer stack builder plugs in, each object becomes a null layer that carries its
// timing and motion, so children and wires still have something to follow.
class MotionOnlyObjectBuilder final : public PlanObjectBuilder {
 public:
  void build_object(const Json& object, const PlanFrame& frame, const FontLookup& /*fonts*/, PlanBuild& build,
                    Json& layers) const override {
    if (!object.is_object()) return;
    const std::string id = object_subject(object);
    const double start = number_or(object, "start_frame", 0.0);
    Json layer = Json::object();
    layer["id"] = id;
    layer["type"] = "null";
    layer["in"] = plan_number(start);
    layer["out"] = plan_number(start + number_or(object, "duration_frames", 0.0));
    layer["transform"] = build_motion_tracks(frame, object, start, &build.report);
    const Json* kind = member_of(object, "kind");
    push_report_note_owned(build.report, id,
                           fmt::format("{} content not built: placed as a null layer with its motion",
                                       kind != nullptr && kind->is_string() ? kind->get<std::string>() : "object"));
    layers.push_back(std::move(layer));
  }
};

}  // namespace

const PlanObjectBuilder& default_object_builder() {
  static const MotionOnlyObjectBuilder builder;
  return builder;
}

}  // namespace lt::ae
