#include "lt/units/design/colour_values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

const Json& colour_forms() {
  static const Json forms = [] {
    Json valid = Json::object();
    valid["forms"] = {
        "#rgb",   "#rrggbb",    "#rrggbbaa", "rgb(255 122 0)", "rgb(255, 122, 0, 0.5)", "hsl(29 100% 50%)",
        "orange", "transparent"};
    valid["space"] = "sRGB as displayed";
    return valid;
  }();
  return forms;
}

DesignRefusal colour_refusal(std::string_view code, std::string why) {
  return {code, std::move(why), colour_forms(), "#FF7A00"};
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<DisplayColour> read_hex(std::string_view digits) {
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::array<int, 4> bytes{0, 0, 0, 255};
  const bool short_form = digits.size() <= 4;
  const std::size_t count = short_form ? digits.size() : digits.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    if (short_form) {
      const int d = hex_digit_value(digits[i]);
      if (d < 0) return std::nullopt;
      bytes[i] = d * 17;
    } else {
      const int hi = hex_digit_value(digits[2 * i]);
      const int lo = hex_digit_value(digits[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i] = hi * 16 + lo;
    }
  }
  return DisplayColour{bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0, bytes[3] / 255.0};
}

bool is_wide_gamut(std::string_view lowered) {
  constexpr std::array<std::string_view, 7> kPrefixes{"color(", "oklch(", "oklab(",    "lab(",
                                                      "lch(",   "hwb(",   "display-p3"};
  return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                     [&](std::string_view prefix) { return lowered.starts_with(prefix); });
}

// The text between the parentheses of "name(...)" (white space allowed before the parenthesis).
std::optional<std::string_view> function_inner(std::string_view lowered, std::string_view name) {
  if (!lowered.starts_with(name)) return std::nullopt;
  std::string_view rest = lowered.substr(name.size());
  while (const std::size_t n = white_space_prefix_length(rest)) rest.remove_prefix(n);
  if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return std::nullopt;
  return rest.substr(1, rest.size() - 2);
}

std::vector<std::string_view> channel_pieces(std::string_view inner) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t i = 0;
  auto close_piece = [&](std::size_t end) {
    if (end > start) pieces.push_back(inner.substr(start, end - start));
  };
  while (i < inner.size()) {
    std::size_t separator = white_space_prefix_length(inner.substr(i));
    if (separator == 0 && (inner[i] == ',' || inner[i] == '/')) separator = 1;
    if (separator != 0) {
      close_piece(i);
      i += separator;
      start = i;
    } else {
      ++i;
    }
  }
  close_piece(inner.size());
  return pieces;
}

// A piece with a trailing "%" gives (number before it, true).
std::optional<std::pair<double, bool>> read_channel_number(std::string_view piece) {
  const bool percent = piece.ends_with('%');
  if (percent) piece.remove_suffix(1);
  const auto number = read_decimal_text(piece);
  if (!number) return std::nullopt;
  return std::pair{*number, percent};
}

std::optional<double> read_alpha(std::string_view piece) {
  const auto read = read_channel_number(piece);
  if (!read) return std::nullopt;
  const double alpha = read->second ? read->first / 100 : read->first;
  if (!(alpha >= 0 && alpha <= 1)) return std::nullopt;
  return alpha;
}

enum class FunctionalError { None, Count, Channel };

FunctionalError read_rgb(const std::vector<std::string_view>& pieces, DisplayColour& colour) {
  if (pieces.size() < 3 || pieces.size() > 4) return FunctionalError::Count;
  std::array<double, 3> channels{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto read = read_channel_number(pieces[i]);
    if (!read) return FunctionalError::Channel;
    const double value = read->second ? read->first / 100 * 255 : read->first;
    channels[i] = std::clamp(value / 255, 0.0, 1.0);
  }
  double alpha = 1;
  if (pieces.size() == 4) {
    const auto read = read_alpha(pieces[3]);
    if (!read) return FunctionalError::Channel;
    alpha = *read;
  }
  colour = {channels[0], channels[1], channels[2], alpha};
  return FunctionalError::None;
}

DisplayColour hsl_to_display(double hue, double saturation, double lightness, double alpha) {
  const double s = std::clamp(saturation / 100, 0.0, 1.0);
  const double l = std::clamp(lightness / 100, 0.0, 1.0);
  double h = std::fmod(hue, 360.0);
  if (h < 0) h += 360;
  h /= 60;
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  const double m = l - c / 2;
  // A hue a hair below 0 wraps to 360 exactly; sector 6 is the same red as sector 5 gives there.
  const int sector = std::min(static_cast<int>(h), 5);
  std::array<double, 3> rgb{};
  switch (sector) {
    case 0:
      rgb = {c, x, 0};
      break;
    case 1:
      rgb = {x, c, 0};
      break;
    case 2:
      rgb = {0, c, x};
      break;
    case 3:
      rgb = {0, x, c};
      break;
    case 4:
      rgb = {x, 0, c};
      break;
    default:
      rgb = {c, 0, x};
      break;
  }
  return {rgb[0] + m, rgb[1] + m, rgb[2] + m, alpha};
}

FunctionalError read_hsl(const std::vector<std::string_view>& pieces, DisplayColour& colour) {
  if (pieces.size() < 3 || pieces.size() > 4) return FunctionalError::Count;
  std::string_view hue_text = pieces[0];
  while (hue_text.ends_with("deg")) hue_text.remove_suffix(3);
  const auto hue = read_decimal_text(hue_text);
  const auto saturation = read_channel_number(pieces[1]);
  const auto lightness = read_channel_number(pieces[2]);
  if (!hue || !saturation || !saturation->second || !lightness || !lightness->second) return FunctionalError::Channel;
  double alpha = 1;
  if (pieces.size() == 4) {
    const auto read = read_alpha(pieces[3]);
    if (!read) return FunctionalError::Channel;
    alpha = *read;
  }
  colour = hsl_to_display(*hue, saturation->first, lightness->first, alpha);
  return FunctionalError::None;
}

}  // namespace

int colour_byte(double component) {
  if (std::isnan(component)) return 0;
  return static_cast<int>(std::clamp(std::round(component * 255), 0.0, 255.0));
}

DesignResult<DisplayColour> parse_colour(const Json& value) {
  if (!value.is_string()) {
    return refused(colour_refusal(rc::bad_colour,
                                  fmt::format("a colour is a CSS colour string, got {}", compact_json_text(value))));
  }
  const std::string_view trimmed = trim_white_space(value.get_ref<const std::string&>());
  const std::string lowered = ascii_lower(trimmed);
  auto refuse_text = [&](std::string_view reason) {
    return refused(colour_refusal(rc::bad_colour, fmt::format("{} {}", quoted_text(trimmed), reason)));
  };

  if (lowered.starts_with('#')) {
    const auto colour = read_hex(std::string_view(lowered).substr(1));
    if (!colour) return refuse_text("is not a hex colour (#rgb, #rgba, #rrggbb or #rrggbbaa)");
    return *colour;
  }
  if (is_wide_gamut(lowered)) {
    return refused(colour_refusal(
        rc::wide_gamut,
        fmt::format("{} is not sRGB; only sRGB colour is supported in this release", quoted_text(trimmed))));
  }
  if (lowered == "transparent") return DisplayColour{0, 0, 0, 0};
  if (lowered == "currentcolor") {
    return refuse_text("needs the object's own fill, which this property does not have; send the colour itself");
  }

  struct Function {
    std::string_view name;
    bool hsl;
  };
  constexpr std::array<Function, 4> kFunctions{{{"rgb", false}, {"rgba", false}, {"hsl", true}, {"hsla", true}}};
  for (const Function& function : kFunctions) {
    const auto inner = function_inner(lowered, function.name);
    if (!inner) continue;
    const auto pieces = channel_pieces(*inner);
    DisplayColour colour;
    const FunctionalError error = function.hsl ? read_hsl(pieces, colour) : read_rgb(pieces, colour);
    if (error == FunctionalError::None) return colour;
    if (function.hsl) {
      return refuse_text(error == FunctionalError::Count ? "needs hue, saturation, lightness and an optional alpha"
                                                         : "needs a hue in degrees and saturation and lightness in %");
    }
    return refuse_text(error == FunctionalError::Count
                           ? "needs three channels and an optional alpha"
                           : "has a channel that is not a number or a percentage, or an alpha outside 0..1");
  }

  if (const auto rgb = named_colour_rgb(lowered)) {
    return DisplayColour{((*rgb >> 16) & 0xFF) / 255.0, ((*rgb >> 8) & 0xFF) / 255.0, (*rgb & 0xFF) / 255.0, 1};
  }
  return refuse_text("is not a colour name, hex, rgb() or hsl()");
}

std::string colour_to_css(const DisplayColour& colour) {
  std::string text =
      fmt::format("#{:02x}{:02x}{:02x}", colour_byte(colour.red), colour_byte(colour.green), colour_byte(colour.blue));
  if (colour.alpha < 1) text += fmt::format("{:02x}", colour_byte(colour.alpha));
  return text;
}

double rec709_decode(double component) {
  const double c = std::clamp(component, 0.0, 1.0);
  if (c < 0.081) return c / 4.5;
  return std::pow((c + 0.099) / 1.099, 2.2222222222222223);
}

double rec709_encode(double component) {
  const double c = std::clamp(component, 0.0, 1.0);
  if (c < 0.018) return 4.5 * c;
  return 1.099 * std::pow(c, 0.45) - 0.099;
}

Json display_colour_to_stored(const DisplayColour& colour) {
  Json stored = Json::array({rec709_decode(colour.red), rec709_decode(colour.green), rec709_decode(colour.blue)});
  if (colour.alpha < 1) stored.push_back(colour.alpha);
  return stored;
}

DesignResult<Json> parse_colour_stored(const Json& value) {
  auto colour = parse_colour(value);
  if (!colour) return refused(std::move(colour.error()));
  return display_colour_to_stored(*colour);
}

std::optional<DisplayColour> stored_colour_to_display(std::span<const double> numbers) {
  if (numbers.size() != 3 && numbers.size() != 4) return std::nullopt;
  if (!std::all_of(numbers.begin(), numbers.end(), [](double n) { return std::isfinite(n); })) return std::nullopt;
  return DisplayColour{rec709_encode(numbers[0]), rec709_encode(numbers[1]), rec709_encode(numbers[2]),
                       numbers.size() == 4 ? numbers[3] : 1.0};
}

std::optional<DisplayColour> read_stored_colour(const Json& value) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
  std::array<double, 4> numbers{};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return std::nullopt;
    numbers[i] = value[i].get<double>();
  }
  return stored_colour_to_display(std::span<const double>(numbers.data(), value.size()));
}

}  // namespace lt::units
