#include "shapes/outline_effects.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

Json copy_or_null(const Json& record, std::string_view name) {
  const Json* v = member_of(record, name);
  return v != nullptr ? *v : Json(nullptr);
}

// Returns true when the outline took the fill's place.
void apply_first_outline(Json& shape, const Json& params, const PlanFrame& frame, Json& report,
                         std::string_view subject) {
  constexpr std::string_view kNoFill = "effect outline: the shape has no fill to take a colour from; left out";
  if (!shape.contains("fill")) {
    push_report_note(report, subject, kNoFill);
    return;
  }
  const Json fill = shape["fill"];
  remove_member_moving_last(shape, "fill");
  const auto opacity = read_number_field(fill, "opacity");
  if (opacity && !(*opacity > 0)) {
    push_report_note(report, subject, kNoFill);
    return;
  }
  if (const Json* gradient = member_of(fill, "gradient"); gradient != nullptr && !gradient->is_null())
    push_report_note(report, subject, "effect outline of a gradient fill: drawn in the base colour");
  if (shape.contains("stroke"))
    push_report_note(report, subject,
                     "effect outline replaces the object's own stroke (unmeasured whether Resolve keeps it)");
  Json stroke = Json::object();
  stroke["color"] = copy_or_null(fill, "color");
  stroke["color_track"] = copy_or_null(fill, "color_track");
  stroke["opacity"] = copy_or_null(fill, "opacity");
  stroke["width"] = plan_number(number_or(params, "thickness", 0.01) * frame.width);
  stroke["cap"] = "butt";
  stroke["join"] = "round";
  shape["stroke"] = std::move(stroke);
  const double start = number_or(params, "start", 0.5);
  const double length = number_or(params, "length", 1.0);
  remove_member_moving_last(shape, "trim");
  const double l = std::isnan(length) ? 1.0 : std::clamp(length, 0.0, 1.0);
  if (l == 1.0) return;
  if (start + l > 1.0)
    push_report_note(report, subject,
                     "effect outline: the drawn part runs past the end of the loop; wrapped part left out");
  shape["trim"] = Json{{"start", static_track({start * 100})}, {"end", static_track({std::min(start + l, 1.0) * 100})}};
  push_report_note(report, subject,
                   "effect outline: where on the loop the drawn part starts is After Effects' own (unmeasured)");
}

}  // namespace

void apply_outline_effects(Json& shape, const Json& object, const PlanFrame& frame, Json& report,
                           std::string_view subject) {
  const Json* nodes = json_at_pointer(object, "/node_graph/nodes");
  if (nodes == nullptr || !nodes->is_array()) return;
  bool outline_seen = false, expand_seen = false;
  double expand_sum = 0.0;
  for (const Json& node : *nodes) {
    const Json* type = member_of(node, "type");
    if (type == nullptr || !type->is_string() || (*type != "outline" && *type != "expand")) continue;
    const std::string kind = type->get<std::string>();
    const Json* params_value = member_of(node, "params");
    const Json params = params_value != nullptr ? *params_value : Json::object();
    if (kind == "outline")
      push_report_note_list(report, subject, "effect outline", &params, {"thickness", "length", "start"});
    else
      push_report_note_list(report, subject, "effect expand", &params, {"amount"});
    if (const Json* keyed = member_of(node, "paramKeyframes");
        keyed != nullptr && keyed->is_object() && !keyed->empty())
      push_report_note_owned(
          report, subject,
          fmt::format("effect {}: animated parameters not mapped yet (the static values are used)", kind));
    if (kind == "expand") {
      if (outline_seen) {
        push_report_note(report, subject, "effect expand after an outline (growing a stroke band) not mapped");
        continue;
      }
      expand_sum += number_or(params, "amount", 0.0);
      expand_seen = true;
      continue;
    }
    if (outline_seen) {
      push_report_note(report, subject, "a second outline effect not mapped (the first is used)");
      continue;
    }
    apply_first_outline(shape, params, frame, report, subject);
    outline_seen = true;
  }
  if (expand_seen && std::abs(expand_sum) > 1e-12)
    shape["expand"] = Json{{"amount", plan_number(expand_sum * frame.width * 0.5)}, {"join", "round"}};
}

}  // namespace lt::ae
