#include "lt/fusion/number_format.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace lt::fusion {
namespace {

std::string non_finite_text(double x) {
  if (std::isnan(x)) return "NaN";
  return x < 0 ? "-inf" : "inf";
}

std::string shortest_text(double x, std::chars_format form) {
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, form);
  if (error != std::errc{}) return non_finite_text(x);
  return std::string(buffer, end);
}

}  // namespace

std::string plain_decimal_text(double x) {
  if (!std::isfinite(x)) return non_finite_text(x);
  return shortest_text(x, std::chars_format::fixed);
}

std::string format_fusion_float(double x) {
  if (!std::isfinite(x)) return non_finite_text(x);
  if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";
  const std::string scientific = shortest_text(x, std::chars_format::scientific);
  const auto e_at = scientific.find('e');
  const std::string mantissa = scientific.substr(0, e_at);
  const int exponent = std::atoi(scientific.c_str() + e_at + 1);
  if (exponent < -4 || exponent > 15) {
    return fmt::format("{}e{}{:02d}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
  }
  std::string plain = shortest_text(x, std::chars_format::fixed);
  if (plain.find('.') == std::string::npos && plain.find('e') == std::string::npos) plain += ".0";
  return plain;
}

std::string format_fusion_number(double x) {
  if (!std::isfinite(x)) return non_finite_text(x);
  if (x == std::trunc(x) && std::fabs(x) < 9.22e18) return fmt::format("{}", static_cast<int64_t>(x));
  const std::string fixed = fmt::format("{:.6f}", x);
  return format_fusion_float(std::strtod(fixed.c_str(), nullptr));
}

std::string format_fusion_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "None";
    case Json::value_t::boolean:
      return value.get<bool>() ? "True" : "False";
    case Json::value_t::number_integer:
      return fmt::format("{}", value.get<int64_t>());
    case Json::value_t::number_unsigned:
      return fmt::format("{}", value.get<uint64_t>());
    case Json::value_t::number_float:
      return format_fusion_float(value.get<double>());
    case Json::value_t::string:
      return value.get<std::string>();
    default:
      return compact_json_text(value);
  }
}

std::string format_fusion_numeric_value(const Json& value, double fallback) {
  if (value.is_number() || value.is_boolean()) return format_fusion_value(value);
  return format_fusion_number(fallback);
}

std::string escape_fusion_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Lua reads up to three decimal digits after a backslash, so the escape is always three long.
        if (byte < 0x20 || byte == 0x7f) {
          out += fmt::format("\\{:03d}", byte);
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string quote_fusion_text(std::string_view text) { return "\"" + escape_fusion_text(text) + "\""; }

bool is_fusion_name(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string keep_fusion_name_chars(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (is_fusion_name(std::string_view(&c, 1))) out += c;
  }
  return out;
}

}  // namespace lt::fusion
