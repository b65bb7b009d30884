// x, y, width and height: the keys that place and size the box.
#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "design/placement_key_setters.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/design/placement_geometry.hpp"
#include "lt/units/shape_keys/placement_box.hpp"

namespace lt::units::placement_setters {
namespace {

namespace rc = refusal_codes;

// A width or height has no upper bound.
constexpr double kOpenBound = std::numeric_limits<double>::infinity();

DesignResult<double> read_px(const Json& value, std::string_view key, double reference) {
  auto length = parse_length(value, key);
  if (!length) return refused(std::move(length.error()));
  return resolve_length(*length, reference);
}

DesignResult<StoredChanges> set_content_size(bool is_width, std::string_view key, const Json& value,
                                             const ObjectDesignValues& values) {
  auto box = require_measurable_box(values, key);
  if (!box) return refused(std::move(box.error()));
  auto v = read_px(value, key, is_width ? values.frame_size.x : values.frame_size.y);
  if (!v) return refused(std::move(v.error()));
  if (!(*v >= 0)) return refused(out_of_range_refusal(key, *v, kOpenBound, "300px"));
  const double extent = is_width ? box->x : box->y;
  if (!(extent > 0) || !(std::fabs(values.size) >= 1e-9)) {
    return refused(
        {rc::not_settable,
         fmt::format("{}: its size is zero or its uniform scale is 0, so there is nothing to scale from", key),
         Json{{"hint", "set scale to a non-zero factor first"}}, key_value_example("scale", 1)});
  }
  PlacementBoxValues box_values = placement_box_values(values);
  const DesignVec2 top_left = position_to_placement_box(box_values, values.position).top_left;
  const double axis_scale = is_width ? box_values.scale.x : box_values.scale.y;
  const double signed_v = axis_scale < 0 ? -*v : *v;
  const double k = signed_v / (extent * values.size);
  (is_width ? box_values.scale.x : box_values.scale.y) = values.size * k;
  const DesignVec2 position = placement_box_to_position(box_values, top_left);
  if (is_width) return StoredChanges{stored_change("scaleX", k), stored_change("centerX", position.x)};
  return StoredChanges{stored_change("scaleY", k), stored_change("centerY", position.y)};
}

DesignResult<StoredChanges> set_layout_size(bool is_width, std::string_view key, const Json& value,
                                            const ObjectDesignValues& values) {
  if (values.size_note) {
    return refused({rc::not_settable, fmt::format("{}: {}", key, *values.size_note),
                    Json{{"hint", "shapes take width and height; box text takes them after it is made a box"}},
                    key_value_example(key, "300px")});
  }
  const auto& size_key = is_width ? values.width_key : values.height_key;
  if (!size_key) {
    return refused({rc::not_settable, missing_property_sentence(key),
                    Json{{"objects", {"rectangle", "ellipse", "polygon", "star", "media", "text (box)"}}},
                    key_value_example("opacity", 1)});
  }
  auto v = read_px(value, key, is_width ? values.frame_size.x : values.frame_size.y);
  if (!v) return refused(std::move(v.error()));
  if (!(*v >= 0)) return refused(out_of_range_refusal(key, *v, kOpenBound, "300px"));
  // Both sizes are stored as fractions of the frame width.
  StoredChanges changes{stored_change(*size_key, *v / values.frame_size.x)};
  if (values.xy_note) return changes;
  if (const auto top_left = design_xy(values)) {
    const double bw = is_width ? *v : values.box_size.x;
    const double bh = is_width ? values.box_size.y : *v;
    const DesignVec2 position = stored_position_for_box(values, top_left->x, top_left->y, bw, bh);
    changes.push_back(is_width ? stored_change("centerX", position.x) : stored_change("centerY", position.y));
  }
  return changes;
}

}  // namespace

DesignResult<StoredChanges> set_position(bool is_x, const Json& value, const ObjectDesignValues& values) {
  const std::string_view key = is_x ? "x" : "y";
  if (values.xy_note) {
    return refused(
        {rc::not_settable, fmt::format("{}: {}", key, *values.xy_note),
         Json{{"use", "the old keys centerX / centerY (fractions of the frame) until the parent is released"}},
         key_value_example("centerX", 0.5)});
  }
  auto box = require_measurable_box(values, key);
  if (!box) return refused(std::move(box.error()));
  auto v = read_px(value, key, is_x ? values.frame_size.x : values.frame_size.y);
  if (!v) return refused(std::move(v.error()));
  DesignVec2 top_left = design_xy(values).value_or(DesignVec2{});
  (is_x ? top_left.x : top_left.y) = *v;

  DesignVec2 position;
  if (!values.content_box) {
    position = stored_position_for_box(values, top_left.x, top_left.y, box->x, box->y);
  } else {
    const DesignVec2 r = relative_offset(values);
    position = placement_box_to_position(placement_box_values(values), {top_left.x + r.x, top_left.y + r.y});
  }
  return StoredChanges{is_x ? stored_change("centerX", position.x) : stored_change("centerY", position.y)};
}

DesignResult<StoredChanges> set_size(bool is_width, const Json& value, const ObjectDesignValues& values) {
  const std::string_view key = is_width ? "width" : "height";
  return values.content_box ? set_content_size(is_width, key, value, values)
                            : set_layout_size(is_width, key, value, values);
}

}  // namespace lt::units::placement_setters
