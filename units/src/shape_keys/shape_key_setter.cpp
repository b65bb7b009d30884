#include "lt/units/shape_keys/shape_key_setter.hpp"

#include <fmt/format.h>

#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/design/placement_keys.hpp"
#include "lt/units/shape_keys/shape_key_names.hpp"
#include "lt/units/text_helpers.hpp"
#include "shape_keys/shape_key_rules.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

DesignResult<ShapeKeyWrites> set_border_radius(std::string_view key, const Json& value,
                                               const ShapeDesignValues& values) {
  const std::string& kind = values.kind;
  if (kind != "rectangle" && kind != "path" && kind != "line") {
    return refused(
        not_settable_refusal(key, "only a rectangle or a path has rounded corners; a polygon or star keeps its points",
                             key_value_example("width", "300px")));
  }
  const auto short_side = shape_short_side(values.box_width, values.box_height, key);
  if (!short_side) return refused(short_side.error());
  const auto length = parse_length(value, key);
  if (!length) return refused(length.error());
  const double radius = length->unit == LengthUnit::Percent ? length->value / 100 * *short_side : length->value;
  const std::string half_text = plain_decimal_text(*short_side / 2) + "px";
  if (radius < 0) {
    return refused(shape_out_of_range(key, plain_decimal_text(radius) + "px", "0", half_text, "12px"));
  }
  ShapeKeyWrites out;
  double ratio = 2 * radius / *short_side;
  if (ratio > 1) {
    ratio = 1;
    Json clamped = Json::object();
    clamped["key"] = "borderRadius";
    clamped["to"] = half_text;
    clamped["why"] = "a radius cannot pass half the short side (a stadium)";
    out.reply["clamped"] = std::move(clamped);
  }
  out.writes.push_back(design_write(fmt::format("shape.geometry.{}.cornerRadius", kind), ratio));
  return out;
}

// A count as a JSON number or a string that trims to a decimal number.
std::optional<double> count_number(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return read_decimal_text(trim_white_space(value.get_ref<const std::string&>()));
  return std::nullopt;
}

DesignResult<ShapeKeyWrites> set_count(std::string_view key, const Json& value, const ShapeDesignValues& values) {
  const std::string& kind = values.kind;
  if (kind != "ngon" && kind != "star") {
    return refused(not_settable_refusal(key, "only a polygon (sides) or a star (points) has a count",
                                        key_value_example("sides", 6)));
  }
  const std::string_view right_key = kind == "ngon" ? "sides" : "points";
  if (key != right_key) {
    return refused(not_settable_refusal(
        key, fmt::format("this is a {}; its count is {}", kind == "ngon" ? "polygon" : "star", right_key),
        key_value_example(right_key, 6)));
  }
  const auto n = count_number(value);
  if (!n || !std::isfinite(*n)) {
    return refused({rc::bad_number, fmt::format("{}: {} is not a whole number", key, compact_json_text(value)),
                    Json{{"range", Json::array({3, 64})}}, 6});
  }
  if (*n - std::trunc(*n) != 0) {
    Json valid = Json::object();
    valid["range"] = Json::array({3, 64});
    valid["integer"] = true;
    return refused({rc::bad_number, fmt::format("{}: {} is not a whole number", key, plain_decimal_text(*n)),
                    std::move(valid), round_to_decimals(*n, 0)});
  }
  if (*n < 3 || *n > 64) return refused(shape_out_of_range(key, plain_decimal_text(*n), "3", "64", 6));
  ShapeKeyWrites out;
  out.writes.push_back(design_write(fmt::format("shape.geometry.{}.sides", kind), *n));
  return out;
}

DesignResult<ShapeKeyWrites> set_inner_radius(std::string_view key, const Json& value,
                                              const ShapeDesignValues& values) {
  if (values.kind != "star") {
    return refused(not_settable_refusal(key, "only a star has an inner radius", key_value_example("points", 5)));
  }
  const auto short_side = shape_short_side(values.box_width, values.box_height, key);
  if (!short_side) return refused(short_side.error());
  const auto length = parse_length(value, key);
  if (!length) return refused(length.error());
  const double ratio = length->unit == LengthUnit::Percent ? length->value / 100 : length->value / (*short_side / 2);
  if (!(ratio >= 0.01 && ratio <= 1)) {
    return refused(
        shape_out_of_range(key, plain_decimal_text(round_to_decimals(ratio * 100, 4)) + "%", "1%", "100%", "40%"));
  }
  ShapeKeyWrites out;
  out.writes.push_back(design_write("shape.geometry.star.innerRadius", ratio));
  return out;
}

}  // namespace

ShapeDesignValues default_shape_design_values() { return {}; }

DesignRefusal not_settable_refusal(std::string_view key, std::string_view message, const Json& example) {
  return {rc::not_settable, fmt::format("{}: {}", key, message), Json::object(), example};
}

DesignRefusal shape_out_of_range(std::string_view key, std::string_view value, std::string_view low,
                                 std::string_view high, const Json& example) {
  Json valid = Json::object();
  valid["range"] = Json::array({std::string(low), std::string(high)});
  return {rc::out_of_range, fmt::format("{}: {} is outside {}..{}", key, value, low, high), std::move(valid), example};
}

DesignResult<double> shape_short_side(double width, double height, std::string_view key) {
  const double short_side = std::isnan(height) || width < height ? width : height;
  if (short_side > 0 && std::isfinite(short_side)) return short_side;
  return refused({rc::needs_box, fmt::format("{}: this shape has no size at this frame", key),
                  Json{{"hint", "give it a width and height first"}}, key_value_example("width", "300px")});
}

std::optional<DesignRefusal> frame_width_refusal(std::string_view key, double frame_width) {
  if (frame_width > 0 && std::isfinite(frame_width)) return std::nullopt;
  return DesignRefusal{
      rc::bad_value,
      fmt::format("{}: the composition has no usable frame width ({})", key, sentence_number_text(frame_width)),
      Json{{"hint", "give the composition a width above 0px"}}, Json::object()};
}

std::string_view trim_origin_text(std::string_view kind) {
  if (kind == "rectangle" || kind == "ellipse" || kind == "line") {
    return "the point where the ray to the right of the centre meets the outline, running counterclockwise on "
           "screen";
  }
  if (kind == "path") return "the path's first point, along the path";
  return "the outline's start, as drawn; fixed while start and end change";
}

DesignResult<ShapeKeyWrites> set_shape_key(std::uint8_t key, const Json& value, const ShapeDesignValues& values) {
  if (key >= kShapeKeyNames.size()) {
    return refused(not_settable_refusal(fmt::format("shape key {}", key), "no such shape key", Json::object()));
  }
  const std::string_view name = kShapeKeyNames[key];
  if (values.kind.empty()) {
    return refused(not_settable_refusal(name, "this object is not a shape", key_value_example("opacity", 1)));
  }
  switch (key) {
    case 0:
      return set_border_radius(name, value, values);
    case 1:
    case 2:
      return set_count(name, value, values);
    case 3:
      return set_inner_radius(name, value, values);
    case 4:
    case 5:
    case 6:
      return set_frame_length_key(name, value, values);
    case 7:
      return set_dash_key(value, values);
    case 8:
    case 9:
    case 10:
      return set_stroke_keyword_key(name, value);
    default:
      return set_trim_key(name, value, values);
  }
}

std::optional<DesignWrite> solid_paint_write(std::string_view param, const ShapeDesignValues& values) {
  const bool fill = param == "fill";
  const std::string& paint = fill ? values.fill_paint : values.stroke_paint;
  if (paint == "solid") return std::nullopt;
  return design_write(fill ? "shape.fill.paint" : "shape.stroke.paint", "solid");
}

}  // namespace lt::units
