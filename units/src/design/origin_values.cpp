#include "lt/units/design/origin_values.hpp"

#include <fmt/format.h>

#include <vector>

#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr std::string_view kOriginKey = "transformOrigin";
constexpr std::string_view kOriginExample = "50% 50%";

DesignRefusal bad_origin_refusal(std::string_view value_text, std::string_view sentence) {
  Json valid = Json::object();
  valid["forms"] = {"center", "top left", "50% 50%", "20px 30px", "left 25%"};
  valid["keywords"] = {"left", "center", "right", "top", "bottom"};
  valid["units"] = {"px", "%"};
  return {rc::bad_origin, fmt::format("{} {} {}", kOriginKey, value_text, sentence), std::move(valid), kOriginExample};
}

enum class AxisClass { Length, Horizontal, Vertical, Centre };

struct OriginKeyword {
  AxisClass axis;
  double percent;
};

std::optional<OriginKeyword> origin_keyword(std::string_view token) {
  if (token == "left") return OriginKeyword{AxisClass::Horizontal, 0};
  if (token == "right") return OriginKeyword{AxisClass::Horizontal, 100};
  if (token == "top") return OriginKeyword{AxisClass::Vertical, 0};
  if (token == "bottom") return OriginKeyword{AxisClass::Vertical, 100};
  if (token == "center") return OriginKeyword{AxisClass::Centre, 50};
  return std::nullopt;
}

AxisClass axis_class(std::string_view token) {
  const auto keyword = origin_keyword(token);
  return keyword ? keyword->axis : AxisClass::Length;
}

constexpr OriginLength kCentre{OriginUnit::Percent, 50};

DesignResult<OriginLength> parse_origin_length(std::string_view token, std::string_view value_text) {
  if (const auto keyword = origin_keyword(token)) return OriginLength{OriginUnit::Percent, keyword->percent};
  auto read = read_number_and_unit(token, kOriginKey, kOriginExample);
  if (!read) return refused(std::move(read.error()));
  if (read->unit.empty()) return refused(bad_origin_refusal(value_text, "has a number with no unit; add px or %"));
  if (read->unit == "%") return OriginLength{OriginUnit::Percent, read->number};
  if (read->unit == "px") return OriginLength{OriginUnit::Px, read->number};
  return refused(bad_origin_refusal(value_text, fmt::format("does not take the unit {}", read->unit)));
}

// The tokens of a string or an array value; nothing for any other JSON type.
std::optional<std::vector<std::string>> origin_tokens(const Json& value) {
  std::vector<std::string> tokens;
  if (value.is_string()) {
    for (const std::string_view piece : split_white_space(value.get_ref<const std::string&>())) {
      tokens.push_back(ascii_lower(piece));
    }
    return tokens;
  }
  if (!value.is_array()) return std::nullopt;
  for (const Json& element : value) {
    if (element.is_number()) {
      tokens.push_back(compact_json_text(element) + "px");  // array numbers are always pixels
    } else if (element.is_string()) {
      tokens.push_back(ascii_lower(trim_white_space(element.get_ref<const std::string&>())));
    } else {
      tokens.push_back(compact_json_text(element));
    }
  }
  return tokens;
}

DesignResult<ParsedOrigin> parse_one_token(const std::string& token, std::string_view value_text) {
  if (const auto keyword = origin_keyword(token)) {
    const OriginLength length{OriginUnit::Percent, keyword->percent};
    switch (keyword->axis) {
      case AxisClass::Horizontal:
        return ParsedOrigin{length, kCentre};
      case AxisClass::Vertical:
        return ParsedOrigin{kCentre, length};
      default:
        return ParsedOrigin{kCentre, kCentre};
    }
  }
  auto x = parse_origin_length(token, value_text);
  if (!x) return refused(std::move(x.error()));
  return ParsedOrigin{*x, kCentre};
}

DesignResult<ParsedOrigin> parse_two_tokens(const std::string& a, const std::string& b, std::string_view value_text) {
  const AxisClass class_a = axis_class(a);
  const AxisClass class_b = axis_class(b);
  using enum AxisClass;
  if (class_b == Horizontal && (class_a == Length || class_a == Horizontal)) {
    return refused(bad_origin_refusal(value_text, class_a == Length ? "puts a horizontal keyword in the vertical place"
                                                                    : "names the same axis twice"));
  }
  if (class_a == Vertical && (class_b == Length || class_b == Vertical)) {
    return refused(bad_origin_refusal(value_text, class_b == Length
                                                      ? "puts a vertical keyword before a horizontal value"
                                                      : "names the same axis twice"));
  }
  // Which token gives x and which gives y; a null side is the centre.
  const std::string* x_token = &a;
  const std::string* y_token = &b;
  if (class_a == Vertical) std::swap(x_token, y_token);  // "top left", "top center"
  if (class_a == Centre && class_b == Horizontal) std::swap(x_token, y_token);
  if (axis_class(*x_token) == Centre) x_token = nullptr;
  if (axis_class(*y_token) == Centre) y_token = nullptr;

  OriginLength x = kCentre;
  OriginLength y = kCentre;
  if (x_token != nullptr) {
    auto read = parse_origin_length(*x_token, value_text);
    if (!read) return refused(std::move(read.error()));
    x = *read;
  }
  if (y_token != nullptr) {
    auto read = parse_origin_length(*y_token, value_text);
    if (!read) return refused(std::move(read.error()));
    y = *read;
  }
  return ParsedOrigin{x, y};
}

}  // namespace

DesignResult<ParsedOrigin> parse_transform_origin(const Json& value) {
  const std::string value_text = compact_json_text(value);
  const auto tokens = origin_tokens(value);
  if (!tokens) return refused(bad_origin_refusal(value_text, "must be a string like \"50% 50%\" or [x, y]"));
  if (tokens->empty()) return refused(bad_origin_refusal(value_text, "is empty"));
  if (tokens->size() == 1) return parse_one_token((*tokens)[0], value_text);
  if (tokens->size() == 2) return parse_two_tokens((*tokens)[0], (*tokens)[1], value_text);
  return refused({rc::reserved,
                  fmt::format("{} {} has a z value; 3D origin is reserved, not yet supported", kOriginKey, value_text),
                  Json{{"forms", Json::array({"x y"})}}, kOriginExample});
}

DesignResult<double> origin_axis_fraction(const OriginLength& length, bool has_box, double extent,
                                          std::string_view axis) {
  if (length.unit == OriginUnit::Percent) return length.value / 50 - 1;
  if (has_box && extent > 0) return 2 * length.value / extent - 1;
  return refused({rc::needs_box, fmt::format("{} {} in px needs a box with a size; use a percentage", kOriginKey, axis),
                  Json{{"units", Json::array({"%"})}}, kOriginExample});
}

DesignResult<Anchor> origin_to_anchor(const ParsedOrigin& origin, const OriginBox& box) {
  auto fx = origin_axis_fraction(origin.x, box.has_value(), box ? box->width : 0, "x");
  if (!fx) return refused(std::move(fx.error()));
  auto fy = origin_axis_fraction(origin.y, box.has_value(), box ? box->height : 0, "y");
  if (!fy) return refused(std::move(fy.error()));
  return Anchor{*fx == 0 ? 0.0 : *fx, negate_without_minus_zero(*fy)};
}

std::string anchor_to_origin_text(const Anchor& anchor) {
  return percent_text((anchor.x + 1) * 50) + " " + percent_text((1 - anchor.y) * 50);
}

double negate_without_minus_zero(double v) { return v == 0 ? 0.0 : -v; }

}  // namespace lt::units
