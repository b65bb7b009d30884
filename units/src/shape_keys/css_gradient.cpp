#include "lt/units/shape_keys/css_gradient.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>

#include "lt/units/design/colour_values.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr std::string_view kLinearOpening = "linear-gradient(";
constexpr std::string_view kRadialOpening = "radial-gradient(";
constexpr std::size_t kOpeningLength = 16;

struct SideAngle {
  std::string_view part;
  double angle;
};

constexpr std::array<SideAngle, 12> kSides{{
    {"to top", 0},
    {"to right", 90},
    {"to bottom", 180},
    {"to left", 270},
    {"to top right", 45},
    {"to right top", 45},
    {"to bottom right", 135},
    {"to right bottom", 135},
    {"to bottom left", 225},
    {"to left bottom", 225},
    {"to top left", 315},
    {"to left top", 315},
}};

struct Geometry {
  double start_x = 0.5;
  double start_y = 0.5;
  double end_x = 1;
  double end_y = 0.5;
  bool first_part_consumed = false;
  Json notes = Json::object();
};

struct StopText {
  std::string colour;
  std::optional<double> position;
};

// Commas at depth 0 split; a trailing comma adds no part.
std::vector<std::string_view> split_gradient_parts(std::string_view inner) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(trim_white_space(inner.substr(begin, i - begin)));
      begin = i + 1;
      depth = 0;
    }
  }
  const std::string_view last = trim_white_space(inner.substr(begin));
  if (!last.empty()) parts.push_back(last);
  return parts;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool looks_like_angle(std::string_view part) {
  const char c = part.front();
  const bool leading = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  return leading && part.find_first_of("(#") == std::string_view::npos && split_white_space(part).size() == 1;
}

DesignResult<Geometry> linear_geometry(std::string_view first, double w, double h) {
  Geometry out;
  double angle = 180;
  bool matched = false;
  for (const SideAngle& side : kSides) {
    if (side.part == first) {
      angle = side.angle;
      matched = true;
    }
  }
  if (!matched && starts_with(first, "to ")) {
    return refused(bad_gradient_refusal(fmt::format("{} is not a side or corner", quoted_text(first))));
  }
  if (!matched && looks_like_angle(first)) {
    const auto read = parse_angle(Json(std::string(first)), "linear-gradient angle");
    if (!read) return refused(read.error());
    if (!std::isfinite(*read)) {
      return refused(bad_gradient_refusal(fmt::format("the angle {} is too large", quoted_text(first))));
    }
    angle = *read;
    matched = true;
  }
  out.first_part_consumed = matched;
  const double a = angle * std::numbers::pi / 180;
  const double s = std::sin(a);
  const double c = std::cos(a);
  const double L = std::fabs(h * c) + std::fabs(w * s);
  out.start_x = 0.5 - L * s / (2 * w);
  out.start_y = 0.5 + L * c / (2 * h);
  out.end_x = 0.5 + L * s / (2 * w);
  out.end_y = 0.5 - L * c / (2 * h);
  double reduced = std::fmod(angle, 360.0);
  if (reduced < 0) reduced += 360;
  out.notes["angle"] = round_to_decimals(reduced, 6);
  return out;
}

DesignResult<Geometry> radial_geometry(std::string_view first, double w, double h) {
  Geometry out;
  double centre_x = 0.5;
  double centre_y = 0.5;
  double radius = 0.5;
  const bool shape_part = starts_with(first, "circle") || starts_with(first, "ellipse") || starts_with(first, "at ") ||
                          starts_with(first, "closest") || starts_with(first, "farthest");
  if (shape_part) {
    out.first_part_consumed = true;
    const std::vector<std::string_view> tokens = split_white_space(first);
    std::optional<double> radius_px;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::string_view token = tokens[i];
      if (token == "at") {
        const std::string_view x_token = i + 1 < tokens.size() ? tokens[i + 1] : "50%";
        const std::string_view y_token = i + 2 < tokens.size() ? tokens[i + 2] : "50%";
        const auto x = radial_position_fraction(x_token, w);
        if (!x) return refused(x.error());
        const auto y = radial_position_fraction(y_token, h);
        if (!y) return refused(y.error());
        centre_x = *x;
        centre_y = *y;
        i += 2;
      } else if (token == "circle" || token == "ellipse") {
        continue;
      } else if (token == "closest-side" || token == "farthest-side" || token == "closest-corner" ||
                 token == "farthest-corner") {
        return refused(bad_gradient_refusal("radial extent keywords are not supported; give the radius in px or %"));
      } else {
        const auto length = parse_length(Json(std::string(token)), "radial-gradient radius");
        if (!length) return refused(length.error());
        radius_px = length->unit == LengthUnit::Percent ? length->value / 100 * w : length->value;
      }
    }
    if (radius_px) radius = *radius_px / w;
  }
  out.start_x = centre_x;
  out.start_y = centre_y;
  out.end_x = centre_x + radius;
  out.end_y = centre_y;
  out.notes["radialShape"] =
      "an ellipse proportional to the box: horizontal radius R, vertical radius R x height / width";
  if (starts_with(first, "circle") && std::fabs(w - h) > 0.5) {
    out.notes["circleOnNonSquareBox"] =
        "approximate: the model's radial gradient is box-proportional, so a circle on a non-square box is drawn as "
        "an ellipse";
  }
  return out;
}

DesignResult<StopText> read_stop_text(std::string_view part) {
  // The last white space outside parentheses: "rgba(0, 0, 0, 0.5)" is one colour, not a colour
  // "rgba(0, 0, 0," with the position "0.5)".
  std::size_t space = std::string_view::npos;
  int depth = 0;
  for (std::size_t i = 0; i < part.size();) {
    const std::size_t length = white_space_prefix_length(part.substr(i));
    if (length > 0) {
      if (depth <= 0) space = i;
      i += length;
      continue;
    }
    if (part[i] == '(') ++depth;
    if (part[i] == ')') --depth;
    ++i;
  }
  if (space == std::string_view::npos) return StopText{std::string(part), std::nullopt};
  const std::string_view token = trim_white_space(part.substr(space));
  const char c = token.empty() ? ' ' : token.front();
  const bool position_like =
      (c == '-' || c == '.' || (c >= '0' && c <= '9')) && token.find('/') == std::string_view::npos;
  if (!position_like) return StopText{std::string(part), std::nullopt};
  if (token.back() != '%') {
    return refused(bad_gradient_refusal(
        fmt::format("stop position {} must be in % (px positions are not supported)", quoted_text(token))));
  }
  const auto number = parse_plain_number(token.substr(0, token.size() - 1));
  if (!number || !number->rest.empty()) {
    return refused(bad_gradient_refusal(fmt::format("stop position {} is not a percentage", quoted_text(token))));
  }
  if (!std::isfinite(number->value)) {
    return refused(bad_gradient_refusal(fmt::format("stop position {} is too large", quoted_text(token))));
  }
  return StopText{std::string(trim_white_space(part.substr(0, space))), number->value / 100};
}

// CSS placement of stops without a position, then no position below an earlier one.
std::vector<double> resolve_positions(const std::vector<StopText>& stops) {
  std::vector<std::optional<double>> positions;
  for (const StopText& stop : stops) positions.push_back(stop.position);
  if (!positions.front()) positions.front() = 0.0;
  if (!positions.back()) positions.back() = 1.0;
  std::size_t anchor = 0;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    if (!positions[i]) continue;
    const double p0 = *positions[anchor];
    const double p1 = *positions[i];
    for (std::size_t j = anchor + 1; j < i; ++j) {
      positions[j] = p0 + static_cast<double>(j - anchor) * (p1 - p0) / static_cast<double>(i - anchor);
    }
    anchor = i;
  }
  std::vector<double> out;
  double highest = -std::numeric_limits<double>::infinity();
  for (const auto& position : positions) {
    highest = std::max(highest, *position);
    out.push_back(highest);
  }
  return out;
}

double stored_coordinate(double x) { return round_to_decimals(x, 9); }

// Points and stop positions are kept to 9 decimals of the box; beyond a million box lengths those
// decimals no longer exist in a double, and an angle or position that large is a mistake anyway.
constexpr double kLargestStoredFraction = 1e6;

bool storable_fraction(double x) { return std::isfinite(x) && std::fabs(x) <= kLargestStoredFraction; }

}  // namespace

bool is_gradient_text(const Json& value) {
  if (!value.is_string()) return false;
  std::string_view text = value.get_ref<const std::string&>();
  while (const std::size_t length = white_space_prefix_length(text)) text.remove_prefix(length);
  if (text.size() < kOpeningLength) return false;
  const std::string opening = ascii_lower(text.substr(0, kOpeningLength));
  return opening == kLinearOpening || opening == kRadialOpening;
}

DesignRefusal bad_gradient_refusal(std::string_view message) {
  constexpr std::string_view kLinearExample = "linear-gradient(90deg, #ff7a00 0%, #1b1b1b 100%)";
  Json valid = Json::object();
  valid["forms"] = Json::array({kLinearExample, "radial-gradient(circle at 50% 50%, #fff 0%, #000 100%)"});
  return {rc::bad_gradient, std::string(message), std::move(valid), kLinearExample};
}

DesignResult<double> radial_position_fraction(std::string_view token, double side) {
  if (token == "left" || token == "top") return 0.0;
  if (token == "center") return 0.5;
  if (token == "right" || token == "bottom") return 1.0;
  const auto length = parse_length(Json(std::string(token)), "radial-gradient position");
  if (!length) return refused(length.error());
  return length->unit == LengthUnit::Percent ? length->value / 100 : length->value / side;
}

Json gradient_stops_json(const std::vector<ResolvedStop>& stops) {
  const auto number = [](double x) { return std::isfinite(x) ? Json(x) : Json(nullptr); };
  Json out = Json::array();
  for (const ResolvedStop& stop : stops) {
    Json record = Json::object();
    record["p"] = number(stored_coordinate(stop.position));
    record["color"] = Json::array({number(stop.red), number(stop.green), number(stop.blue)});
    record["a"] = number(stop.alpha);
    out.push_back(std::move(record));
  }
  return out;
}

DesignResult<ParsedGradient> parse_css_gradient(const Json& value, double box_width, double box_height) {
  if (!value.is_string()) return refused(bad_gradient_refusal("a gradient is a CSS string"));
  const std::string text = ascii_lower(trim_white_space(value.get_ref<const std::string&>()));
  const bool linear = starts_with(text, kLinearOpening);
  if (!linear && !starts_with(text, kRadialOpening)) {
    return refused(bad_gradient_refusal("not a linear-gradient() or radial-gradient()"));
  }
  if (text.size() == kOpeningLength || text.back() != ')') {
    return refused(bad_gradient_refusal("missing the closing )"));
  }
  const std::string_view inner = std::string_view(text).substr(kOpeningLength, text.size() - kOpeningLength - 1);
  const std::vector<std::string_view> parts = split_gradient_parts(inner);
  if (parts.empty()) return refused(bad_gradient_refusal("empty gradient"));
  const double w = box_width;
  const double h = box_height;
  if (!(w > 0) || !(h > 0)) {
    return refused({rc::needs_box, "the shape has no size to lay a gradient on", Json::object(),
                    "linear-gradient(90deg, #fff 0%, #000 100%)"});
  }
  auto geometry = linear ? linear_geometry(parts.front(), w, h) : radial_geometry(parts.front(), w, h);
  if (!geometry) return refused(std::move(geometry.error()));
  const std::size_t first_stop = geometry->first_part_consumed ? 1 : 0;
  if (parts.size() - first_stop < 2) return refused(bad_gradient_refusal("a gradient needs at least two colour stops"));

  std::vector<StopText> stop_texts;
  for (std::size_t i = first_stop; i < parts.size(); ++i) {
    auto stop = read_stop_text(parts[i]);
    if (!stop) return refused(std::move(stop.error()));
    stop_texts.push_back(std::move(*stop));
  }
  const std::vector<double> positions = resolve_positions(stop_texts);
  std::vector<ResolvedStop> stops;
  for (std::size_t i = 0; i < stop_texts.size(); ++i) {
    const auto colour = parse_colour(Json(stop_texts[i].colour));
    if (!colour) return refused(colour.error());
    stops.push_back({positions[i], rec709_decode(colour->red), rec709_decode(colour->green),
                     rec709_decode(colour->blue), colour->alpha});
  }

  const std::array<double, 4> points{stored_coordinate(geometry->start_x), stored_coordinate(geometry->start_y),
                                     stored_coordinate(geometry->end_x), stored_coordinate(geometry->end_y)};
  bool storable = true;
  for (const double x : points) storable = storable && storable_fraction(x);
  for (const ResolvedStop& stop : stops) storable = storable && storable_fraction(stop.position);
  if (!storable) {
    return refused(bad_gradient_refusal("the gradient's points or stop positions are too large to store"));
  }

  ParsedGradient out;
  out.notes = std::move(geometry->notes);
  if (stops.size() > 2)
    out.notes["afterEffects"] = "keeps the first and last stop only; Resolve and the canvas keep all";
  out.notes["interpolation"] = "in linear light, as the model blends (a browser blends encoded sRGB)";
  out.stored = Json::object();
  out.stored["mode"] = linear ? "linear" : "radial";
  out.stored["start"] = Json::array({points[0], points[1]});
  out.stored["end"] = Json::array({points[2], points[3]});
  out.stored["stops"] = gradient_stops_json(stops);
  return out;
}

GradientPaintAnswer set_gradient_paint(std::string_view key, const Json& value, const ShapeDesignValues& values) {
  const std::string entry = key == "fill" ? "shape.fill" : "shape.stroke";
  if (value.is_string() && ascii_lower(trim_white_space(value.get_ref<const std::string&>())) == "none") {
    ShapeKeyWrites out;
    out.writes.push_back(design_write(entry + ".paint", "none"));
    return out;
  }
  if (!is_gradient_text(value)) return NotAGradient{};
  auto parsed = parse_css_gradient(value, values.box_width, values.box_height);
  if (!parsed) return std::move(parsed.error());
  ShapeKeyWrites out;
  out.writes.push_back(design_write(entry + ".paint", "gradient"));
  out.writes.push_back(design_write(entry + ".gradient", parsed->stored));
  out.reply["gradient"] = std::move(parsed->notes);
  return out;
}

}  // namespace lt::units
