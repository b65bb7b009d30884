#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "lt/units/design/number_values.hpp"
#include "lt/units/motion_keys/easing.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

constexpr double kThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;

struct ModelCurve {
  std::string_view name;
  BezierHandles handles;
};
constexpr ModelCurve kModelCurves[] = {
    {"Ease in", {kThird, 0, kTwoThirds, kThird}},
    {"Ease out", {kThird, kTwoThirds, kTwoThirds, 1}},
    {"S-curve", {kThird, 0, kTwoThirds, 1}},
};

struct CssCurve {
  std::string_view name;
  BezierHandles handles;
};
constexpr CssCurve kCssCurves[] = {
    {"ease", {0.25, 0.1, 0.25, 1}},
    {"ease-in", {0.42, 0, 1, 1}},
    {"ease-out", {0, 0, 0.58, 1}},
    {"ease-in-out", {0.42, 0, 0.58, 1}},
};

struct SoftAlias {
  std::string_view alias;
  std::string_view model;
};
constexpr SoftAlias kSoftAliases[] = {{"soft-in", "Ease in"}, {"soft-out", "Ease out"}, {"soft-in-out", "S-curve"}};

struct SpringPreset {
  std::string_view name;
  SpringEasing spring;
};
constexpr SpringPreset kSpringPresets[] = {
    {"spring-default", {170, 26, 1}}, {"spring-gentle", {120, 14, 1}}, {"spring-wobbly", {180, 12, 1}},
    {"spring-stiff", {210, 20, 1}},   {"spring-slow", {280, 60, 1}},
};

constexpr std::string_view kJumpNames[] = {"jump-end", "jump-start", "jump-none", "jump-both"};

// Six-decimal form without exponent or trailing zeros: 1 -> "1", 1/3 -> "0.333333".
std::string six_decimal_text(double value) {
  const double rounded = std::round(value * 1000000.0) / 1000000.0;
  return plain_decimal_text(rounded == 0.0 ? 0.0 : rounded);
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

// The whole piece as one finite plain number.
std::optional<double> whole_plain_number(std::string_view piece) {
  const auto number = parse_plain_number(piece);
  if (!number || !number->rest.empty() || !std::isfinite(number->value)) return std::nullopt;
  return number->value;
}

std::vector<std::string_view> split_commas(std::string_view inside) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const auto comma = inside.find(',', start);
    pieces.push_back(inside.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

std::optional<std::string_view> match_call_form(std::string_view text, std::string_view name) {
  text = trim_white_space(text);
  if (!text.starts_with(name)) return std::nullopt;
  text = trim_white_space(text.substr(name.size()));
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return std::nullopt;
  return text.substr(1, text.size() - 2);
}

class EasingTextReader {
 public:
  EasingTextReader(std::string_view key, std::string_view got) : key_(key), got_(got) {}

  DesignResult<ParsedEasing> read(std::string_view trimmed) {
    std::string text(trimmed);
    for (const auto& soft : kSoftAliases) {
      if (equal_ignoring_ascii_case(text, soft.alias)) text = soft.model;
    }
    if (text == "Linear") return ParsedEasing{"linear", LinearEasing{}, false};
    if (const auto handles = model_curve_handles(text)) {
      const auto& h = *handles;
      return ParsedEasing{cubic_bezier_to_css(h[0], h[1], h[2], h[3]), NamedEasing{text, h}, true};
    }
    if (text == "Hold") return ParsedEasing{"hold", HoldEasing{}, true};
    if (equal_ignoring_ascii_case(text, "hold") || text == "step-end") return ParsedEasing{"hold", HoldEasing{}, false};

    const std::string lower = ascii_lower(text);
    for (const auto& curve : kCssCurves) {
      if (lower == curve.name) return ParsedEasing{lower, CubicBezierEasing{curve.handles}, false};
    }
    if (lower == "linear") return ParsedEasing{"linear", LinearEasing{}, false};
    if (lower == "step-start") return ParsedEasing{"steps(1, jump-start)", StepsEasing{1, JumpTerm::Start}, false};
    for (const auto& preset : kSpringPresets) {
      if (lower == preset.name) return ParsedEasing{lower, preset.spring, false};
    }
    if (const auto inside = match_call_form(lower, "cubic-bezier")) return read_cubic_bezier(*inside);
    if (const auto inside = match_call_form(lower, "steps")) return read_steps(*inside);
    if (const auto inside = match_call_form(lower, "spring")) return read_spring(*inside);
    const bool looks_css = got_.find("Ease") != std::string_view::npos || got_.find("ease") != std::string_view::npos;
    return fail(looks_css ? "not a known easing; CSS names are lowercase with hyphens"
                          : "not a known easing (it would have played as linear)");
  }

  DesignResult<ParsedEasing> check_cubic_bezier(double x1, double y1, double x2, double y2) const {
    const auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    if (!in(x1, 0, 1) || !in(x2, 0, 1)) {
      return fail("x1 and x2 are fractions of the time between two keys, 0 to 1 (CSS enforces this too)");
    }
    if (!in(y1, -1.5, 2.5) || !in(y2, -1.5, 2.5)) return fail("y1 and y2 may overshoot, but only to -1.5 .. 2.5");
    if (std::abs(x1 - y1) < 1e-9 && std::abs(x2 - y2) < 1e-9) return ParsedEasing{"linear", LinearEasing{}, false};
    return ParsedEasing{cubic_bezier_to_css(x1, y1, x2, y2), CubicBezierEasing{{x1, y1, x2, y2}}, false};
  }

  tl::unexpected<DesignRefusal> fail(std::string_view message) const {
    return refused(refuse_easing(key_, got_, message));
  }

 private:
  DesignResult<std::vector<double>> parse_number_list(std::string_view inside) const {
    std::vector<double> numbers;
    for (auto piece : split_commas(inside)) {
      piece = trim_white_space(piece);
      const auto number = whole_plain_number(piece);
      if (!number) return fail(quoted_text(piece) + " is not a number");
      numbers.push_back(*number);
    }
    return numbers;
  }

  DesignResult<ParsedEasing> read_cubic_bezier(std::string_view inside) const {
    const auto numbers = parse_number_list(inside);
    if (!numbers) return tl::unexpected(numbers.error());
    if (numbers->size() != 4) return fail("cubic-bezier takes four numbers: x1, y1, x2, y2");
    const auto& n = *numbers;
    return check_cubic_bezier(n[0], n[1], n[2], n[3]);
  }

  DesignResult<ParsedEasing> read_steps(std::string_view inside) const {
    const auto pieces = split_commas(inside);
    const auto count = whole_plain_number(trim_white_space(pieces[0]));
    if (!count || *count != std::floor(*count) || *count < 1 || *count > 240) {
      return fail("steps takes a whole number of steps, 1 to 240");
    }
    JumpTerm jump = JumpTerm::End;
    if (pieces.size() >= 2) {
      const std::string_view term = trim_white_space(pieces[1]);
      if (term == "end" || term == "jump-end")
        jump = JumpTerm::End;
      else if (term == "start" || term == "jump-start")
        jump = JumpTerm::Start;
      else if (term == "jump-none")
        jump = JumpTerm::None;
      else if (term == "jump-both")
        jump = JumpTerm::Both;
      else
        return fail(quoted_text(term) + " is not a jump term: jump-start, jump-end, jump-none or jump-both");
    }
    if (pieces.size() >= 3) return fail("steps takes a count and one jump term");
    const auto n = static_cast<std::uint32_t>(*count);
    if (jump == JumpTerm::None && n < 2) return fail("steps(n, jump-none) needs n of 2 or more");
    if (n == 1 && jump == JumpTerm::End) return ParsedEasing{"hold", HoldEasing{}, false};
    return ParsedEasing{fmt::format("steps({}, {})", n, kJumpNames[static_cast<int>(jump)]), StepsEasing{n, jump},
                        false};
  }

  DesignResult<ParsedEasing> read_spring(std::string_view inside) const {
    const auto numbers = parse_number_list(inside);
    if (!numbers) return tl::unexpected(numbers.error());
    const auto& n = *numbers;
    SpringEasing spring;
    if (n.size() == 3) {
      if (!(n[0] > 0) || !(n[1] >= 0) || !(n[2] > 0)) {
        return fail("spring(stiffness, damping, mass) needs stiffness and mass above 0 and damping of 0 or more");
      }
      spring = {n[0], n[1], n[2]};
    } else if (n.size() == 2) {
      // A bounce of -1 would need unbounded damping; it is refused with everything below it.
      const double duration = n[0];
      const double bounce = n[1];
      if (!(duration > 0) || !(bounce > -1) || !(bounce <= 1)) {
        return fail("spring(duration, bounce) needs a duration in seconds above 0 and a bounce above -1, up to 1");
      }
      const double omega = 2 * std::numbers::pi / duration;
      const double damping = bounce >= 0 ? 2 * omega * (1 - bounce) : 2 * omega / (1 + bounce);
      spring = {omega * omega, damping, 1};
      if (!std::isfinite(spring.stiffness) || !std::isfinite(spring.damping)) {
        return fail("spring(duration, bounce) needs a duration in seconds above 0 and a bounce above -1, up to 1");
      }
    } else {
      return fail("spring takes (stiffness, damping, mass) or (duration, bounce)");
    }
    return ParsedEasing{spring_to_css(spring.stiffness, spring.damping, spring.mass), spring, false};
  }

  std::string_view key_;
  std::string_view got_;
};

}  // namespace

std::optional<BezierHandles> model_curve_handles(std::string_view name) {
  for (const auto& curve : kModelCurves) {
    if (curve.name == name) return curve.handles;
  }
  return std::nullopt;
}

std::string cubic_bezier_to_css(double x1, double y1, double x2, double y2) {
  const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9; };
  for (const auto& curve : kCssCurves) {
    const auto& h = curve.handles;
    if (near(x1, h[0]) && near(y1, h[1]) && near(x2, h[2]) && near(y2, h[3])) return std::string(curve.name);
  }
  return fmt::format("cubic-bezier({}, {}, {}, {})", six_decimal_text(x1), six_decimal_text(y1), six_decimal_text(x2),
                     six_decimal_text(y2));
}

std::string spring_to_css(double stiffness, double damping, double mass) {
  return fmt::format("spring({}, {}, {})", six_decimal_text(stiffness), six_decimal_text(damping),
                     six_decimal_text(mass));
}

Json easing_forms() {
  return Json::array({"linear", "ease", "ease-in", "ease-out", "ease-in-out", "cubic-bezier(0.4, 0, 0.2, 1)",
                      "[0.4, 0, 0.2, 1]", "steps(4)", "steps(4, jump-start)", "step-start", "step-end", "hold",
                      "soft-in", "soft-out", "soft-in-out", "spring(170, 26, 1)", "spring(0.5, 0.2)", "spring-gentle"});
}

DesignRefusal refuse_easing(std::string_view key, std::string_view got, std::string_view message) {
  Json springs = Json::array();
  for (const auto& preset : kSpringPresets) springs.push_back(preset.name);
  Json valid = {{"forms", easing_forms()},
                {"springs", springs},
                {"old", {"Linear", "Ease in", "Ease out", "S-curve"}},
                {"handles", {{"x", {0, 1}}, {"y", {-1.5, 2.5}}}}};
  return DesignRefusal{refusal_codes::bad_ease, fmt::format("{}: {} ({})", key, message, quoted_text(got)),
                       std::move(valid), Json("ease-out")};
}

DesignResult<ParsedEasing> parse_easing(const Json& value, std::string_view key) {
  if (value.is_string()) {
    const std::string_view trimmed = trim_white_space(value.get_ref<const std::string&>());
    return EasingTextReader(key, trimmed).read(trimmed);
  }
  const std::string got = compact_json_text(value);
  const EasingTextReader reader(key, got);
  if (value.is_array()) {
    const bool four_numbers =
        value.size() == 4 && std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!four_numbers) return reader.fail("a list of numbers is the four numbers of a cubic-bezier");
    return reader.check_cubic_bezier(value[0].get<double>(), value[1].get<double>(), value[2].get<double>(),
                                     value[3].get<double>());
  }
  return reader.fail("an easing is text such as \"ease-out\", or four numbers");
}

}  // namespace lt::units
