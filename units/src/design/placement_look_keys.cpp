// rotate, scale, opacity, transformOrigin, fill and stroke: the keys that neither move nor size the box.
#include <fmt/format.h>

#include "design/placement_key_setters.hpp"
#include "lt/units/design/colour_values.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/design/origin_values.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/text_keys/text_origin.hpp"

namespace lt::units::placement_setters {
namespace {

namespace rc = refusal_codes;

// The factors of a scale value: an array's elements, the words of a string of several words, or
// the value itself.
std::vector<Json> scale_factors(const Json& value) {
  if (value.is_array()) return {value.begin(), value.end()};
  if (value.is_string()) {
    const auto words = split_white_space(value.get_ref<const std::string&>());
    if (words.size() > 1) return {words.begin(), words.end()};
  }
  return {value};
}

// One factor of the per-axis form: plain decimal text is a number; anything else is read as a percentage.
DesignResult<double> axis_factor(const Json& factor) {
  if (factor.is_string()) {
    if (const auto number = read_decimal_text(factor.get_ref<const std::string&>())) return *number;
  }
  return parse_percent(factor, "scale");
}

}  // namespace

DesignResult<StoredChanges> set_rotate(const Json& value) {
  auto degrees = parse_angle(value, "rotate");
  if (!degrees) return refused(std::move(degrees.error()));
  return StoredChanges{stored_change("angle", negate_without_minus_zero(*degrees))};
}

DesignResult<StoredChanges> set_scale(const Json& value, const ObjectDesignValues& values) {
  const std::vector<Json> factors = scale_factors(value);
  if (factors.size() == 1) {
    auto factor = parse_percent(factors[0], "scale");
    if (!factor) return refused(std::move(factor.error()));
    StoredChanges changes{stored_change("size", *factor)};
    // A uniform scale clears a per-axis one.
    if (values.scaleX != 1) changes.push_back(stored_change("scaleX", 1.0));
    if (values.scaleY != 1) changes.push_back(stored_change("scaleY", 1.0));
    return changes;
  }
  if (factors.size() == 2) {
    auto first = axis_factor(factors[0]);
    if (!first) return refused(std::move(first.error()));
    auto second = axis_factor(factors[1]);
    if (!second) return refused(std::move(second.error()));
    return StoredChanges{stored_change("size", 1.0), stored_change("scaleX", *first), stored_change("scaleY", *second)};
  }
  return refused({rc::reserved,
                  "scale takes one factor or two (x, y); a third (z) is 3D and reserved, not yet supported",
                  Json{{"forms", {"1.2", "\"120%\"", "[1.2, 0.8]"}}}, Json::array({1.2, 0.8})});
}

DesignResult<StoredChanges> set_opacity(const Json& value) {
  auto opacity = parse_percent(value, "opacity");
  if (!opacity) return refused(std::move(opacity.error()));
  if (!(*opacity >= 0 && *opacity <= 1)) return refused(out_of_range_refusal("opacity", *opacity, 1.0, 0.5));
  return StoredChanges{stored_change("blend", *opacity)};
}

DesignResult<StoredChanges> set_transform_origin(const Json& value, const ObjectDesignValues& values) {
  auto origin = parse_transform_origin(value);
  if (!origin) return refused(std::move(origin.error()));
  OriginBox box;
  if (values.has_box) box = OriginBoxSize{values.box_size.x, values.box_size.y};
  auto anchor = values.is_text() ? text_transform_origin_to_anchor(*origin, values) : origin_to_anchor(*origin, box);
  if (!anchor) return refused(std::move(anchor.error()));
  double ax = anchor->x;
  double ay = anchor->y;
  const auto [w, h] = values.box_size;
  // The stored anchor of a content box is measured from the anchor base, the origin from the content centre.
  if (values.content_box && values.has_box && w > 0 && h > 0) {
    ax = ax + 2 * (values.content_centre.x - values.anchor_base.x) / w;
    ay = ay - 2 * (values.content_centre.y - values.anchor_base.y) / h;
  }
  return StoredChanges{stored_change("anchor", Json::array({ax, ay}))};
}

DesignResult<StoredChanges> set_colour(bool is_fill, const Json& value, const ObjectDesignValues& values) {
  const std::string_view key = is_fill ? "fill" : "stroke";
  const auto& colour_key = is_fill ? values.fill_key : values.stroke_key;
  if (!colour_key) {
    return refused({rc::not_settable, fmt::format("{}: this object has no {} colour", key, key),
                    Json{{"objects", {"rectangle", "ellipse", "polygon", "star", "path", "text"}}},
                    key_value_example("fill", "#FF7A00")});
  }
  auto colour = parse_colour(value);
  if (!colour) return refused(std::move(colour.error()));
  return StoredChanges{stored_change(*colour_key, display_colour_to_stored(*colour))};
}

}  // namespace lt::units::placement_setters
