// Geometry pieces of shape tools: parametric inputs, extents, polylines and the shape merge.
#include <fmt/format.h>

#include <algorithm>
#include <cassert>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/row_writers.hpp"
#include "lt/fusion/shape_tools.hpp"
#include "lt/fusion/splines.hpp"
#include "lt/fusion/wire_param_table.hpp"

namespace lt::fusion {
namespace {

double number_or(const Json& object, const char* member, double fallback) {
  const Json* value = find_member(object, member);
  return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

}  // namespace

void write_shape_geometry_input(ShapeGeometryContext& context, const std::string& id, const std::string& fallback) {
  const WireParamRow* row = find_wire_param_row(id);
  assert(row != nullptr && row->tool_kind == "shape" && "every geometry id has a registry row");
  const std::string input = context.kind == "star" && id == "shape_sides" ? "Points" : std::string(row->input);
  const bool keyable =
      std::find(context.keyable_ids.begin(), context.keyable_ids.end(), id) != context.keyable_ids.end();
  if (const Json* keys = keyable ? find_member(context.object, row->keyframes_member) : nullptr;
      keys != nullptr && keys->is_array()) {
    const std::vector<PreparedKey> prepared = collect_prepared_keys(*keys);
    if (!prepared.empty()) {
      context.modifiers.push_back(write_bezier_spline(context.tool + input, row->colour, prepared));
      context.inputs.push_back(connect_input_to_value(input, context.tool + input));
      return;
    }
  }
  const Json* still = find_member(context.params, *row->value_member);
  // A text in a numeric input takes the default: payload text never lands in the tool text unquoted.
  const std::string value = still != nullptr && (still->is_number() || still->is_boolean())
                                ? format_fusion_value(*still)
                                : fallback;
  context.inputs.push_back(fmt::format("\t\t\t\t{} = Input {{ Value = {}, }},", input, value));
}

std::pair<double, double> shape_extent(const Json& shape) {
  const Json* own = find_member(shape, "params");
  const Json& params = own != nullptr && own->is_object() ? *own : Json::object();
  const Json* kind_member = find_member(shape, "kind");
  const std::string kind = kind_member != nullptr && kind_member->is_string() ? kind_member->get<std::string>() : "";
  if (kind == "ngon" || kind == "star") {
    const double r = number_or(params, "radius", 0.25);
    return {number_or(params, "width", 2 * r), number_or(params, "height", 2 * r)};
  }
  if (kind == "path") {
    const Json* points = find_member(params, "points");
    if (points == nullptr || !points->is_array() || points->empty()) return {1.0, 1.0};
    std::vector<double> xs;
    std::vector<double> ys;
    for (const Json& point : *points) {
      const Json& p = point.is_object() ? point : Json::object();
      xs.push_back(number_or(p, "x", 0.5));
      ys.push_back(number_or(p, "y", 0.5));
    }
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    return {std::max(*x1 - *x0, 1e-6), std::max(*y1 - *y0, 1e-6)};
  }
  return {number_or(params, "width", 0.4), number_or(params, "height", 0.25)};
}

std::string write_polyline_point(const Json& point, const std::string& indent, double aspect) {
  const double a = aspect == 0.0 ? 1.0 : aspect;
  const Json& p = point.is_object() ? point : Json::object();
  return fmt::format("{}{{ X = {}, Y = {}, LX = {}, LY = {}, RX = {}, RY = {} }}", indent,
                     format_fusion_number(number_or(p, "x", 0) - 0.5),
                     format_fusion_number((0.5 - number_or(p, "y", 0)) / a), format_fusion_number(number_or(p, "inX", 0)),
                     format_fusion_number(-number_or(p, "inY", 0) / a), format_fusion_number(number_or(p, "outX", 0)),
                     format_fusion_number(-number_or(p, "outY", 0) / a));
}

std::string write_polyline_value(const Json& points, bool closed, const std::string& indent, double aspect) {
  std::vector<std::string> rows;
  if (points.is_array()) {
    for (const Json& point : points) rows.push_back(write_polyline_point(point, indent + "\t\t\t", aspect));
  }
  return indent + "Polyline {\n" + (closed ? indent + "\t\tClosed = true,\n" : std::string()) + indent +
         "\t\tPoints = {\n" + fmt::format("{}", fmt::join(rows, ",\n")) + "\n" + indent + "\t\t}\n" + indent + "}";
}

std::optional<std::string> write_path_keyframes_spline(const std::string& name, const Json& keys, size_t contour,
                                                       double aspect) {
  if (!keys.is_array() || keys.empty()) return std::nullopt;
  std::vector<std::string> rows;
  for (const Json& key : keys) {
    const Json* frame = find_member(key, "frame");
    const Json* value = find_member(key, "value");
    if (frame == nullptr || !frame->is_number() || value == nullptr) return std::nullopt;
    const Json* contours = find_member(*value, "contours");
    const Json& geometry = contours != nullptr && contours->is_array() && contours->size() > contour
                               ? (*contours)[contour]
                               : *value;
    const Json* closed = find_member(geometry, "closed");
    const Json* points = find_member(geometry, "points");
    rows.push_back(fmt::format("\t\t\t\t[{}] = {{ 0, Flags = {{ Linear = true, LockedY = true }}, Value = {} }}",
                               format_fusion_number(frame->get<double>()),
                               write_polyline_value(points != nullptr ? *points : Json(),
                                                    closed == nullptr || *closed != Json(false), "\t\t\t\t", aspect)));
  }
  return fmt::format(
      "\t\t{} = BezierSpline {{\n\t\t\tSplineColor = {{ Red = 173, Green = 255, Blue = 47 }},\n\t\t\tNameSet = true,\n"
      "\t\t\tKeyFrames = {{\n{}\n\t\t\t}},\n\t\t}},\n",
      name, fmt::join(rows, ",\n"));
}

std::string write_shape_merge(const std::string& name, const std::vector<std::string>& tools) {
  ToolExtras extras;
  extras.position = std::pair{InputValue(330.0), InputValue(40.0)};
  return write_fusion_tool(name, "sMerge", connect_merge_inputs(tools), extras);
}

}  // namespace lt::fusion
