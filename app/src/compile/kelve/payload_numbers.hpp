#pragma once
// How the payload writes numbers: whole numbers as JSON integers (unsigned when not negative),
// others as doubles, anything not finite as null; rounding is half away from zero and saturates.
#include <cmath>
#include <cstdint>
#include <limits>

#include "lt/units/json.hpp"

namespace lt::app::kelve {

[[nodiscard]] inline std::int64_t saturate_i64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}
[[nodiscard]] inline std::int64_t round_i64(double value) { return saturate_i64(std::round(value)); }

[[nodiscard]] inline Json int_json(std::int64_t value) {
  if (value >= 0) return Json(static_cast<std::uint64_t>(value));
  return Json(value);
}
[[nodiscard]] inline Json double_json(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
[[nodiscard]] inline Json float_json(float value) { return double_json(static_cast<double>(value)); }

// Sets a member where it stands, or appends it.
inline void set_member(Json& object, const std::string& name, Json value) { object[name] = std::move(value); }

}  // namespace lt::app::kelve
