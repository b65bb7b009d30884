#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "layers/layer_records.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

double box_side(const Json& gradient, std::size_t i) {
  const Json* box = member_of(gradient, "box");
  return box != nullptr && box->is_array() && i < box->size() && (*box)[i].is_number() ? (*box)[i].get<double>() : 1.0;
}

// The side of the square solid that carries radial bands inside the precomp.
double radial_solid_side(const Json& gradient, double big) {
  const double reach = number_or(gradient, "reach", std::numeric_limits<double>::infinity());
  const double bw = box_side(gradient, 0), bh = box_side(gradient, 1);
  const double cap = std::min(std::ceil(std::max(bw / std::max(bh, 1e-9), 1.0) * 4.0 * big), 30000.0);
  double want = std::max(big, std::ceil(2.0 * reach * 1.05) + 8.0);
  if (std::isnan(want)) want = big;
  return std::min(want, cap);
}

void size_radial_solids(Json& shape, double big) {
  for (const char* paint : {"fill", "stroke"}) {
    if (!shape.is_object() || !shape.contains(paint) || !shape[paint].is_object()) continue;
    Json& p = shape[paint];
    if (!p.contains("gradient") || !p["gradient"].is_object()) continue;
    Json& gradient = p["gradient"];
    const Json* radial = member_of(gradient, "radial");
    if (radial != nullptr && radial->is_boolean() && radial->get<bool>())
      gradient["solid"] = plan_number(radial_solid_side(gradient, big));
  }
}

Json copy_or_null(const Json& record, std::string_view name) {
  const Json* v = member_of(record, name);
  return v != nullptr ? *v : Json(nullptr);
}

}  // namespace

bool has_gradient_paint(const Json* shape) {
  if (shape == nullptr) return false;
  const Json* stops = json_at_pointer(*shape, "/fill/gradient/stops");
  const Json* stroke_gradient = json_at_pointer(*shape, "/stroke/gradient");
  return (stops != nullptr && stops->is_array()) || (stroke_gradient != nullptr && stroke_gradient->is_object());
}

Json finish_layer_record(Json record, const PlanFrame& frame, PlanBuild& build) {
  const Json* type = member_of(record, "type");
  const Json* effects = member_of(record, "effects");
  if (type == nullptr || *type != "shape" || effects == nullptr || !effects->is_array() || effects->empty() ||
      !has_gradient_paint(member_of(record, "shape")))
    return record;

  const double w = frame.width, h = frame.height;
  const double room = std::ceil(std::max(w, h) * 0.25);
  const double pw = w + 2 * room, ph = h + 2 * room;
  const Json* id_value = member_of(record, "id");
  const std::string id = id_value != nullptr && id_value->is_string() ? id_value->get<std::string>() : std::string();
  const std::string name = id + " gradient";
  const double length = number_or(record, "out", 1.0);

  Json inner = record;
  for (const char* member : {"effects", "blend_mode", "parent_id", "parent", "matte"})
    remove_member_moving_last(inner, member);
  std::optional<Json> opacity;
  if (inner.contains("transform") && inner["transform"].is_object()) {
    Json& transform = inner["transform"];
    if (transform.contains("opacity")) {
      opacity = transform["opacity"];
      remove_member_moving_last(transform, "opacity");
    }
    shift_position_tracks(transform, room, room);
  }
  if (inner.contains("shape")) size_radial_solids(inner["shape"], std::max(pw, ph));

  Json precomp = Json::object();
  precomp["name"] = name;
  precomp["width"] = plan_number(pw);
  precomp["height"] = plan_number(ph);
  precomp["fps"] = plan_number(frame.fps);
  precomp["duration_frames"] = plan_number(length);
  precomp["layers"] = Json::array({std::move(inner)});
  build.precomps.push_back(std::move(precomp));
  push_report_note_owned(
      build.report, id,
      fmt::format("gradient with {} effect(s): built inside the precomp '{}' ({:.0f} x {:.0f}, {:.0f} px "
                  "of room on every side) and the effects, blend mode, opacity, parent and matte are "
                  "on its layer, so they act on the whole gradient-filled picture",
                  effects->size(), name, pw, ph, room));

  Json outer = Json::object();
  outer["id"] = id;
  outer["in"] = copy_or_null(record, "in");
  outer["out"] = copy_or_null(record, "out");
  outer["type"] = "precomp";
  outer["precomp"] = name;
  outer["gather"] = true;
  outer["anchor"] = plan_numbers({pw / 2, ph / 2});
  outer["base_anchor"] = copy_or_null(record, "base_anchor");
  Json transform = Json::object();
  transform["position_x"] = static_track({w / 2});
  transform["position_y"] = static_track({h / 2});
  transform["scale"] = static_track({100, 100, 100});
  if (opacity) transform["opacity"] = std::move(*opacity);
  outer["transform"] = std::move(transform);
  outer["effects"] = *effects;
  for (const char* member : {"blend_mode", "parent_id"}) {
    if (const Json* v = member_of(record, member)) outer[member] = *v;
  }
  return outer;
}

}  // namespace lt::ae
