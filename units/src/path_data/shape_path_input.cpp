#include "lt/units/path_data/shape_path_input.hpp"

#include <fmt/format.h>

#include <cmath>

#include "lt/units/path_data/svg_path_data.hpp"

namespace lt::units {
namespace {

constexpr const char* kSpace = "px, origin at the frame's top-left, y down; stored as x / W and y / H of the frame";
constexpr double kArcErrorPercent = 0.027;

DesignRefusal several_forms() {
  return {"bad-path", "send one of d (SVG path data, px), pointsPx (px) or points (frame fractions), not several",
          Json{{"forms", Json::array({"d", "pointsPx", "points"})}}, Json{{"d", "M 0 0 L 100 0 L 100 100 Z"}}};
}

Json finite_or_null(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

}  // namespace

DesignResult<std::optional<ShapePathInput>> shape_path_input(const Json& arguments, double frame_width,
                                                             double frame_height) {
  if (!arguments.is_object()) return std::nullopt;
  const bool has_d = arguments.contains("d");
  const bool has_px = arguments.contains("pointsPx");
  const bool has_points = arguments.contains("points");
  DesignResult<std::vector<SvgContour>> contours = std::vector<SvgContour>{};
  bool arcs = false;
  if (has_d) {
    if (has_px || has_points) return refused(several_forms());
    const Json& d = arguments["d"];
    if (!d.is_string()) {
      return refused(
          {"bad-path", "d must be a string of SVG path data", Json::object(), Json("M 0 0 L 100 0 L 100 100 Z")});
    }
    const auto& text = d.get_ref<const std::string&>();
    contours = parse_svg_path_data(text);
    arcs = text.find_first_of("Aa") != std::string::npos;
  } else {
    if (!has_px) return std::nullopt;
    if (has_points) return refused(several_forms());
    contours = contour_from_points_px(arguments["pointsPx"]);
  }
  if (!contours) return refused(contours.error());
  const auto stored = object_path_from_contours(*contours, frame_width, frame_height);
  if (!stored) return refused(stored.error());
  ShapePathInput out{arguments, Json::object()};
  out.arguments.erase("d");
  out.arguments.erase("pointsPx");
  for (const char* name : {"points", "handles", "closed"}) {
    if (!stored->contains(name)) continue;
    if (std::string_view(name) == "closed" && out.arguments.contains("closed")) continue;
    out.arguments[name] = (*stored)[name];
  }
  out.report["source"] = has_d ? "d" : "pointsPx";
  out.report["nodes"] = contours->empty() ? 0 : contours->front().nodes.size();
  out.report["closed"] = out.arguments.contains("closed") ? out.arguments["closed"] : Json(nullptr);
  out.report["space"] = kSpace;
  out.report["d"] = path_to_svg_data(*contours);
  if (arcs) {
    out.report["arcs"] = fmt::format(
        "converted to cubic Beziers, at most one per quarter turn, error under {}% of the radius", kArcErrorPercent);
  }
  if (const auto box = contour_bounds(*contours)) {
    out.report["boundsPx"] = Json{{"x", finite_or_null(box->min_x)},
                                  {"y", finite_or_null(box->min_y)},
                                  {"width", finite_or_null(box->max_x - box->min_x)},
                                  {"height", finite_or_null(box->max_y - box->min_y)}};
  }
  return std::optional<ShapePathInput>(std::move(out));
}

}  // namespace lt::units
