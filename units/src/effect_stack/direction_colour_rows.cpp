// directionalBlur, pixelate, vignette, hueSaturation and tint. Lengths are stored on the 1920 px
// frame; the colour operations do not depend on the frame.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "effect_stack/conversion_rows.hpp"
#include "lt/units/effect_keys/effect_listing.hpp"

namespace lt::units::conversion {
namespace {

// A fraction shown as a percentage in a refusal: three decimals.
std::string percent_shown(double fraction) { return shown(round3(fraction * 100)) + "%"; }

struct FractionTest {
  const char* name;
  double value;
  double low;
  double high;
  const char* low_text;
  const char* high_text;
};

std::optional<DesignRefusal> first_failure(std::string_view key, std::span<const FractionTest> tests, const Json& example) {
  for (const FractionTest& test : tests) {
    if (!within(test.value, test.low, test.high)) {
      return effect_out_of_range(key, fmt::format("{} {}", test.name, percent_shown(test.value)), test.low_text,
                                 test.high_text, example);
    }
  }
  return std::nullopt;
}

}  // namespace

RowResult convert_directional_blur(const effects::DirectionalBlur& value, double width, double) {
  const Json example = "40px 30deg";
  const double length = 1920 * value.length / width;
  if (!within(length, 0, 500)) {
    return refused(effect_out_of_range("directionalBlur", "length " + px(value.length), "0px",
                                       px(round3(width * 500 / 1920)), example));
  }
  if (!within_magnitude(value.angle, 360)) {
    return refused(
        effect_out_of_range("directionalBlur", "angle " + shown(value.angle) + "deg", "-360deg", "360deg", example));
  }
  RowOutput out;
  out.param("length", number_json(length));
  out.param("angle", number_json(value.angle));
  out.members["lengthPx"] = number_json(value.length);
  out.members["angleDeg"] = number_json(value.angle);
  out.members["meaning"] = conversion_meaning("directionalBlur");
  return out;
}

RowResult convert_pixelate(const effects::Pixelate& value, double width, double) {
  const double size = value.size * 1920 / width;
  if (!within(size, 1, 200)) {
    return refused(effect_out_of_range("pixelate", "size " + px(value.size), px(round3(width / 1920)),
                                       px(round3(width * 200 / 1920)), "16px"));
  }
  RowOutput out;
  out.param("size", number_json(size));
  out.members["sizePx"] = number_json(value.size);
  out.members["blocksAcross"] = number_json(std::max(std::round(1920 / size), 1.0));
  out.members["meaning"] = conversion_meaning("pixelate");
  return out;
}

RowResult convert_vignette(const effects::Vignette& value, double, double) {
  const std::array<FractionTest, 4> tests{{{"amount", value.amount, -1, 1, "-100%", "100%"},
                                           {"size", value.size, 0, 1.5, "0%", "150%"},
                                           {"softness", value.softness, 0, 1.5, "0%", "150%"},
                                           {"roundness", value.roundness, 0, 1, "0%", "100%"}}};
  if (auto refusal = first_failure("vignette", tests, "50% 40% 80% 0%")) return refused(std::move(*refusal));
  RowOutput out;
  for (const FractionTest& test : tests) out.param(test.name, number_json(test.value));
  for (const FractionTest& test : tests) {
    out.members[std::string(test.name) + "Pct"] = number_json(round4(test.value * 100));
  }
  out.members["meaning"] = conversion_meaning("vignette");
  return out;
}

RowResult convert_hue_saturation(const effects::HueSaturation& value, double, double) {
  const Json example = "30deg 120% 10%";
  if (!within_magnitude(value.hue, 180)) {
    return refused(
        effect_out_of_range("hueSaturation", "hue " + shown(value.hue) + "deg", "-180deg", "180deg", example));
  }
  const std::array<FractionTest, 2> tests{{{"saturation", value.saturation, 0, 2, "0%", "200%"},
                                           {"lightness", value.lightness, -1, 1, "-100%", "100%"}}};
  if (auto refusal = first_failure("hueSaturation", tests, example)) return refused(std::move(*refusal));
  RowOutput out;
  out.param("hue", number_json(value.hue));
  out.param("saturation", number_json(value.saturation));
  out.param("lightness", number_json(value.lightness));
  out.members["hueDeg"] = number_json(value.hue);
  out.members["saturationPct"] = number_json(round4(value.saturation * 100));
  out.members["lightnessPct"] = number_json(round4(value.lightness * 100));
  out.members["meaning"] = conversion_meaning("hueSaturation");
  return out;
}

RowResult convert_tint(const effects::Tint& value, double, double) {
  const Json example = "#102040 #ffd080 0.8";
  if (!within(value.amount, 0, 1)) {
    return refused(effect_out_of_range("tint", "amount " + shown(value.amount), "0", "1", example));
  }
  const char* translucent = value.dark.alpha < 1 ? "dark" : value.light.alpha < 1 ? "light" : nullptr;
  if (translucent != nullptr) {
    return refused(effect_form_refusal(
        fmt::format("tint: the {} colour is translucent; a tint colour is opaque (neither Fusion nor After Effects "
                    "reads its alpha)",
                    translucent),
        "[dark] light [amount]", example));
  }
  RowOutput out;
  out.param("dark", linear_colour_json(value.dark));
  out.param("light", linear_colour_json(value.light));
  out.param("amount", number_json(value.amount));
  out.members["dark"] = colour_to_css(value.dark);
  out.members["light"] = colour_to_css(value.light);
  out.members["amount"] = number_json(value.amount);
  out.members["meaning"] = conversion_meaning("tint");
  return out;
}

}  // namespace lt::units::conversion
