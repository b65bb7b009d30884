#include "lt/units/shape_keys/shape_schema_rows.hpp"

#include <array>

namespace lt::units {
namespace {

bool shape_key_is_animatable(std::string_view name) {
  constexpr std::array<std::string_view, 6> kStill{"sides",         "points",         "strokeDasharray",
                                                   "strokeLinecap", "strokeLinejoin", "strokeAlign"};
  for (const std::string_view still : kStill) {
    if (still == name) return false;
  }
  return true;
}

}  // namespace

Json host_status_pair(std::string_view resolve, std::string_view after_effects) {
  Json pair = Json::object();
  pair["resolve"] = std::string(resolve);
  pair["afterEffects"] = std::string(after_effects);
  return pair;
}

Json shape_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value, Json range,
                      std::string_view internal, std::string_view applies_to, Json kelve) {
  Json row = Json::object();
  row["name"] = std::string(name);
  row["unit"] = std::string(unit);
  row["accepts"] = std::move(accepts);
  row["default"] = std::move(default_value);
  row["range"] = std::move(range);
  row["animatable"] = shape_key_is_animatable(name);
  row["internal"] = std::string(internal);
  row["appliesTo"] = std::string(applies_to);
  row["kelve"] = std::move(kelve);
  row["deprecatedNames"] = Json::array();
  row["status"] = "stable";
  return row;
}

Json shape_schema_rows() {
  const Json exact = host_status_pair("exact", "exact");
  const Json length_forms = Json::array({"px", "%", "pt"});
  Json rows = Json::array();
  rows.push_back(shape_schema_row(
      "borderRadius", "px", length_forms, 0, Json::array({"0", "half the short side"}),
      "shape.geometry.rectangle.cornerRadius = 2r / min(w, h), 0..1 (1 = stadium); on a path w and h are its curve "
      "box and the sharp corners are rounded",
      "rectangle, path", exact));
  rows.push_back(shape_schema_row("sides", "count", Json::array({"3..64"}), 5, Json::array({3, 64}),
                                  "shape.geometry.ngon.sides", "polygon", exact));
  rows.push_back(shape_schema_row("points", "count", Json::array({"3..64"}), 5, Json::array({3, 64}),
                                  "shape.geometry.star.sides", "star", exact));
  rows.push_back(shape_schema_row(
      "innerRadius", "% of the outer radius", Json::array({"%", "px"}), "37%", Json::array({"1%", "100%"}),
      "shape.geometry.star.innerRadius = ratio of the outer radius (half the short side)", "star", exact));
  rows.push_back(
      shape_schema_row("softEdge", "px", length_forms, 0, Json::array({"0px", "0.2 x frame width"}),
                       "shape.fill.softEdge = px / W (the 10-90 % ramp width); the fill and the stroke share it (E69)",
                       "every shape", host_status_pair("exact", "approximate: layer Gaussian Blur")));
  rows.push_back(shape_schema_row("strokeWidth", "px", length_forms, 0, Json::array({"0px", "0.2 x frame width"}),
                                  "shape.stroke.width = px / W (verified: stroke_pass draws width x frame width)",
                                  "every shape", exact));
  rows.push_back(shape_schema_row(
      "strokeDasharray", "px", Json::array({"none", "dotted", "\"8 4\"", "[8, 4]"}), "none", nullptr,
      "shape.stroke.line + dashLength + dashGap = px / W; laid out once as a whole count (strokeDashEffective reports "
      "what is drawn)",
      "every shape", host_status_pair("exact when the count is whole", "exact when the count is whole")));
  rows.push_back(shape_schema_row("strokeLinecap", "keyword", Json::array({"butt", "round", "square"}), "butt", nullptr,
                                  "shape.stroke.cap", "every shape", exact));
  rows.push_back(shape_schema_row("strokeLinejoin", "keyword", Json::array({"miter", "round", "bevel"}), "miter",
                                  nullptr, "shape.stroke.corners (miter = sharp; no miter limit)", "every shape",
                                  exact));
  rows.push_back(shape_schema_row("strokeAlign", "keyword", Json::array({"inside", "center", "outside"}), "center",
                                  nullptr, "shape.stroke.align", "closed shapes", exact));
  rows.push_back(shape_schema_row("trimStart", "%", Json::array({"%"}), "0%", Json::array({0, 100}),
                                  "trim.start = pct / 100 (adds a trim effect)", "every shape", exact));
  rows.push_back(shape_schema_row("trimEnd", "%", Json::array({"%"}), "100%", Json::array({0, 100}),
                                  "trim.end = pct / 100", "every shape", exact));
  rows.push_back(shape_schema_row("trimOffset", "%", Json::array({"%"}), "0%", Json::array({-100, 100}),
                                  "trim.offset = pct / 100; travels the drawn part around the outline", "every shape",
                                  exact));
  return rows;
}

}  // namespace lt::units
