#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "lt/units/design/number_values.hpp"
#include "lt/units/shape_keys/shape_key_setter.hpp"
#include "lt/units/shape_keys/stroke_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr std::string_view kKey = "strokeDasharray";
constexpr std::string_view kExample = "8 4";
// The model fits between one and this many dashes around an outline.
constexpr double kMostDashes = 512;

// The items of a pattern value: a list of JSON numbers or strings, or a finished pattern for a keyword.
struct DashItems {
  std::vector<Json> items;
  std::optional<DashPattern> keyword;
};

DesignResult<DashItems> dash_items(const Json& value, double W) {
  DashItems out;
  if (value.is_number()) {
    out.items.push_back(value);
  } else if (value.is_string()) {
    const std::string text = ascii_lower(trim_white_space(value.get_ref<const std::string&>()));
    if (text == "none" || text == "solid") {
      out.keyword = DashPattern{};
      return out;
    }
    if (text == "dotted") {
      out.keyword = DashPattern{"dotted", 0, 0.012 * W};
      return out;
    }
    std::string commas_as_spaces = text;
    for (char& c : commas_as_spaces) c = c == ',' ? ' ' : c;
    for (const std::string_view piece : split_white_space(commas_as_spaces)) out.items.emplace_back(std::string(piece));
  } else if (value.is_array()) {
    out.items.assign(value.begin(), value.end());
  } else {
    Json valid = Json::object();
    valid["forms"] = Json::array({"none", "dotted", "8", "8 4", "[8, 4]"});
    return refused(
        {rc::bad_number,
         fmt::format("{}: expected \"none\", \"dotted\", \"8 4\" or [8, 4], got {}", kKey, compact_json_text(value)),
         std::move(valid), kExample});
  }
  return out;
}

DesignResult<double> dash_item_px(const Json& item, double W) {
  if (item.is_string()) {
    if (const auto number = read_decimal_text(item.get_ref<const std::string&>())) return *number;
  }
  const auto length = parse_length(item, kKey);
  if (!length) return refused(length.error());
  return length->unit == LengthUnit::Percent ? length->value / 100 * W : length->value;
}

std::string rounded_text(double x, int places) { return plain_decimal_text(round_to_decimals(x, places)); }

}  // namespace

DesignResult<DashPattern> parse_dash_pattern(const Json& value, double frame_width) {
  const double W = frame_width;
  auto read = dash_items(value, W);
  if (!read) return refused(std::move(read.error()));
  if (read->keyword) return *read->keyword;
  const std::vector<Json>& items = read->items;
  if (items.empty() || items.size() > 2) {
    Json valid = Json::object();
    valid["forms"] = Json::array({"8", "8 4", "none", "dotted"});
    return refused({rc::unsupported,
                    "strokeDasharray takes one dash and one gap; a longer SVG pattern cannot be drawn (the model "
                    "repeats one dash and one gap)",
                    std::move(valid), kExample});
  }
  const auto dash = dash_item_px(items.front(), W);
  if (!dash) return refused(dash.error());
  const auto gap = dash_item_px(items.back(), W);
  if (!gap) return refused(gap.error());
  if (*dash < 0 || *gap < 0) {
    return refused(shape_out_of_range(kKey, fmt::format("{} {}", plain_decimal_text(*dash), plain_decimal_text(*gap)),
                                      "0", "inf", kExample));
  }
  if (*gap <= 0) return DashPattern{};
  if (*dash <= 0) return DashPattern{"dotted", 0, *gap};
  const double low = 0.001 * W;
  const double high = 0.5 * W;
  for (const auto& [label, length] :
       {std::pair{"strokeDasharray dash", *dash}, std::pair{"strokeDasharray gap", *gap}}) {
    if (length < low || length > high) {
      return refused(shape_out_of_range(label, plain_decimal_text(length) + "px", plain_decimal_text(low) + "px",
                                        plain_decimal_text(high) + "px", kExample));
    }
  }
  return DashPattern{"dashed", *dash, *gap};
}

std::optional<Json> dash_effective(std::string_view line, double dash, double gap,
                                   std::optional<double> outline_length) {
  if (!outline_length || !(*outline_length > 0)) return std::nullopt;
  const double L = *outline_length;
  double period = 0;
  double share = 0;
  if (line == "dotted") {
    if (gap <= 0) return std::nullopt;
    period = gap;
  } else {
    period = dash + gap;
    if (!(period > 0)) return std::nullopt;
    share = dash / period;
  }
  double n = round_to_decimals(L / period, 0);
  if (!(n >= 2)) n = 1;
  if (n > kMostDashes) n = kMostDashes;
  const double drawn_period = L / n;
  const double drawn_dash = share * drawn_period;
  const double drawn_gap = drawn_period - drawn_dash;
  const bool exact = std::fabs(L / period - n) < 1e-6;
  Json report = Json::object();
  report["dash"] = round_to_decimals(drawn_dash, 3);
  report["gap"] = round_to_decimals(drawn_gap, 3);
  report["count"] = static_cast<std::int64_t>(n);
  report["outlinePx"] = round_to_decimals(L, 3);
  report["exact"] = exact;
  if (!exact) {
    report["nearestExact"] = rounded_text(drawn_dash, 3) + " " + rounded_text(drawn_gap, 3);
    report["note"] =
        "the model draws a whole number of dashes around the outline, so the dash and gap are rounded to "
        "fit";
  }
  return report;
}

}  // namespace lt::units
