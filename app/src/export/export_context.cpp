#include <cmath>

#include "lt/app/export/export_plan.hpp"

namespace lt::app {
namespace {

Json finite_or_null(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

}  // namespace

ExportContext export_context_from_scene(const engine::SceneModel& scene, std::string comp, double playhead) {
  ExportContext context;
  context.comp = std::move(comp);
  context.width = scene.width;
  context.height = scene.height;
  context.fps = scene.fps > 0 ? scene.fps : 30;
  context.length = std::max(engine::scene_duration(scene), 1.0);
  if (engine::has_work_area(scene)) context.marks = engine::render_frame_range(scene);
  context.playhead = playhead;
  return context;
}

Json export_context_to_json(const ExportContext& c) {
  Json out = Json::object();
  out["comp"] = c.comp;
  out["width"] = finite_or_null(c.width);
  out["height"] = finite_or_null(c.height);
  out["fps"] = finite_or_null(c.fps);
  out["length"] = finite_or_null(c.length);
  out["marks"] = c.marks ? Json::array({finite_or_null(c.marks->first), finite_or_null(c.marks->second)})
                         : Json(nullptr);
  out["playhead"] = finite_or_null(c.playhead);
  return out;
}

Result<ExportContext> export_context_from_recorded(const Json& recorded) {
  ExportContext context;
  const Json* marks = recorded.is_object() ? find_member(recorded, "marks") : nullptr;
  if (marks != nullptr && !marks->is_null()) {
    if (!marks->is_array() || marks->size() != 2) return failure("recorded export marks are invalid");
    if (!(*marks)[0].is_number()) return failure("recorded export mark In is not a number");
    if (!(*marks)[1].is_number()) return failure("recorded export mark Out is not a number");
    context.marks = std::pair{(*marks)[0].get<double>(), (*marks)[1].get<double>()};
  }
  const Json* comp = recorded.is_object() ? find_member(recorded, "comp") : nullptr;
  context.comp = comp != nullptr && comp->is_string() ? comp->get<std::string>() : "Comp";
  const std::pair<const char*, double*> numbers[] = {{"width", &context.width},   {"height", &context.height},
                                                     {"fps", &context.fps},       {"length", &context.length},
                                                     {"playhead", &context.playhead}};
  for (const auto& [name, field] : numbers) {
    const Json* value = recorded.is_object() ? find_member(recorded, name) : nullptr;
    if (value == nullptr || !value->is_number()) {
      return failure(std::string("recorded export context has no numeric ") + name);
    }
    *field = value->get<double>();
  }
  return context;
}

}  // namespace lt::app
