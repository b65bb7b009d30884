#include <fmt/format.h>

#include "layers/layer_records.hpp"
#include "motion/motion_tracks.hpp"
#include "plan/plan_root.hpp"
#include "shapes/shape_layer.hpp"

namespace lt::ae {
namespace {

// Until the layer stack builder plugs in, a shape object becomes a shape layer with its motion
// and every other object a null layer that carries its timing and motion.
class MotionOnlyObjectBuilder final : public PlanObjectBuilder {
 public:
  void build_object(const Json& object, const PlanFrame& frame, const FontLookup& /*fonts*/, PlanBuild& build,
                    Json& layers) const override {
    if (!object.is_object()) return;
    const std::string id = object_subject(object);
    const double start = number_or(object, "start_frame", 0.0);
    Json layer = Json::object();
    layer["id"] = id;
    const Json* kind = member_of(object, "kind");
    std::optional<Json> shape;
    if (kind != nullptr && *kind == "shape") shape = build_shape_layer(frame, build.report, id, object, start);
    layer["type"] = shape ? "shape" : "null";
    layer["in"] = plan_number(start);
    layer["out"] = plan_number(start + number_or(object, "duration_frames", 0.0));
    layer["transform"] = build_motion_tracks(frame, object, start, &build.report);
    if (shape) {
      layer["shape"] = std::move(*shape);
    } else {
      push_report_note_owned(build.report, id,
                             fmt::format("{} content not built: placed as a null layer with its motion",
                                         kind != nullptr && kind->is_string() ? kind->get<std::string>() : "object"));
    }
    layers.push_back(finish_layer_record(std::move(layer), frame, build));
  }
};

}  // namespace

const PlanObjectBuilder& default_object_builder() {
  static const MotionOnlyObjectBuilder builder;
  return builder;
}

}  // namespace lt::ae
