#include "lt/app/modes/report_text.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "lt/units/text_helpers.hpp"

namespace lt::app {

std::string quoted_text(std::string_view text) { return units::quoted_text(text); }

std::string plain_number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return units::plain_decimal_text(value);
}

int64_t saturating_whole(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

std::string report_label(std::string_view label) { return fmt::format("{:<11}: ", label); }

}  // namespace lt::app
