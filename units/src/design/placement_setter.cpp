#include "lt/units/design/placement_setter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "design/placement_key_setters.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;
namespace ps = placement_setters;

bool all_numbers_finite(const Json& value) {
  if (value.is_number()) return std::isfinite(value.get<double>());
  if (value.is_array()) return std::all_of(value.begin(), value.end(), all_numbers_finite);
  return true;
}

// A change list that would store a number that is not finite (a frame without a size, a scale
// too small to divide by) is refused rather than written.
DesignResult<StoredChanges> only_finite(std::string_view key, DesignResult<StoredChanges> changes) {
  if (!changes) return changes;
  for (const StoredChange& change : *changes) {
    if (!all_numbers_finite(change.value)) {
      return refused({rc::not_settable,
                      fmt::format("{}: the value gives {} a number that cannot be stored", key, change.key),
                      Json{{"hint", "check the composition's frame size and the object's scale"}},
                      key_value_example("opacity", 1)});
    }
  }
  return changes;
}

bool same_value(double u, double s) { return std::fabs(u - s) <= 1e-12 * std::max({1.0, std::fabs(u), std::fabs(s)}); }

bool number_holds(const Json& value, double stored) {
  return value.is_number() && same_value(value.get<double>(), stored);
}

}  // namespace

DesignResult<DesignVec2> require_measurable_box(const ObjectDesignValues& values, std::string_view key) {
  if (values.has_box) return values.box_size;
  return refused(
      {rc::needs_box,
       fmt::format("{}: this object has no measurable box at this frame (is it on screen, and is its font loaded?)",
                   key),
       Json{{"hint", "seek to a frame where the object exists"}}, key_value_example("opacity", 1)});
}

std::string missing_property_sentence(std::string_view key) {
  return fmt::format("{}: this object has no {}", key, key);
}

std::string_view placement_key_name(std::uint8_t slot) {
  constexpr std::array<std::string_view, 9> kNames{"x",     "y",       "width",           "height", "rotate",
                                                   "scale", "opacity", "transformOrigin", "fill"};
  return slot < kNames.size() ? kNames[slot] : "stroke";
}

DesignResult<StoredChanges> placement_key_changes(std::uint8_t slot, const Json& value,
                                                  const ObjectDesignValues& values) {
  auto changes = [&]() -> DesignResult<StoredChanges> {
    switch (slot) {
      case 0:
        return ps::set_position(true, value, values);
      case 1:
        return ps::set_position(false, value, values);
      case 2:
        return ps::set_size(true, value, values);
      case 3:
        return ps::set_size(false, value, values);
      case 4:
        return ps::set_rotate(value);
      case 5:
        return ps::set_scale(value, values);
      case 6:
        return ps::set_opacity(value);
      case 7:
        return ps::set_transform_origin(value, values);
      case 8:
        return ps::set_colour(true, value, values);
      default:
        return ps::set_colour(false, value, values);
    }
  }();
  return only_finite(placement_key_name(slot), std::move(changes));
}

DesignResult<StoredChanges> set_placement_key(std::uint8_t slot, const Json& value, const ObjectDesignValues& values) {
  return placement_key_changes(slot, value, values);
}

DesignResult<StoredChanges> set_placement_key_pruned(std::uint8_t slot, const Json& value,
                                                     const ObjectDesignValues& values) {
  auto changes = placement_key_changes(slot, value, values);
  if (!changes) return changes;
  std::erase_if(*changes, [&](const StoredChange& change) { return change_already_holds(change, values); });
  return changes;
}

bool change_already_holds(const StoredChange& change, const ObjectDesignValues& values) {
  const std::string& key = change.key;
  const Json& value = change.value;
  const std::array<std::pair<std::string_view, double>, 7> placement{{
      {"size", values.size},
      {"scaleX", values.scaleX},
      {"scaleY", values.scaleY},
      {"angle", values.rotation},
      {"blend", values.opacity},
      {"centerX", values.position.x},
      {"centerY", values.position.y},
  }};
  for (const auto& [name, stored] : placement) {
    if (key == name) return number_holds(value, stored);
  }
  if (key == "anchor") {
    return value.is_array() && value.size() == 2 && number_holds(value[0], values.anchor.x) &&
           number_holds(value[1], values.anchor.y);
  }
  const double W = values.frame_size.x;
  if (value.is_number()) {
    // Both box sizes are stored as fractions of the frame width.
    if (values.width_key && key == *values.width_key)
      return values.has_box && number_holds(value, values.box_size.x / W);
    if (values.height_key && key == *values.height_key) {
      return values.has_box && number_holds(value, values.box_size.y / W);
    }
  }
  if (values.fill_key && key == *values.fill_key) return values.fill_colour && strict_equal(*values.fill_colour, value);
  if (values.stroke_key && key == *values.stroke_key) {
    return values.stroke_colour && strict_equal(*values.stroke_colour, value);
  }
  return false;
}

}  // namespace lt::units
