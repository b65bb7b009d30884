// --ramp-probe: the ramp baker's exact bytes for five fixed gradients, as one JSON document.
#include <fmt/format.h>

#include <cmath>
#include <iostream>

#include "lt/app/probes/demo_scene.hpp"
#include "probes/probe_cases.hpp"

namespace lt::app::probes {

std::string debug_float(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e16 || (magnitude != 0 && magnitude < 1e-4)) {
    // Shortest digits in exponent form, written as "1e-5" and "1.5e16".
    std::string digits = fmt::format("{:e}", value);
    const std::string shortest = fmt::format("{}", value);
    if (shortest.find('e') != std::string::npos) digits = shortest;
    const size_t e = digits.find('e');
    std::string mantissa = digits.substr(0, e);
    std::string exponent = digits.substr(e + 1);
    const bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "e" + (negative ? "-" : "") + exponent;
  }
  std::string text = fmt::format("{}", value);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

int run_ramp_probe(std::span<const std::string>, std::ostream& out) {
  out << R"({"texels":256,"cases":{)" << "\n";
  bool first = true;
  for (const RampProbeCase& c : ramp_probe_cases()) {
    if (!first) out << ",\n";
    first = false;
    std::string stops;
    for (const render::GradientStop& s : c.stops) {
      if (!stops.empty()) stops += ",";
      stops += fmt::format(R"({{"t":{},"rgba":[{},{},{},{}]}})", debug_float(s.offset), debug_float(s.r), debug_float(s.g),
                           debug_float(s.b), debug_float(s.a));
    }
    const auto bytes = render::build_ramp_bytes(c.stops);
    std::string list;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (i > 0) list += ",";
      list += std::to_string(bytes[i]);
    }
    out << fmt::format(R"(  "{}": {{"stops":[{}],"bytes":[{}]}})", c.name, stops, list);
  }
  out << "\n}}\n";
  return 0;
}

int run_ramp_probe(std::span<const std::string> args) { return run_ramp_probe(args, std::cout); }

}  // namespace lt::app::probes
