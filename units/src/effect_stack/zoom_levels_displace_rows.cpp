// zoomBlur, sharpen, levels, posterize and displace. Sharpen and displace lengths are stored on
// the 1920 px frame; zoomBlur works in fractions of the picture, levels and posterize on the
// displayed colour.
#include <fmt/format.h>

#include "effect_stack/conversion_rows.hpp"

namespace lt::units::conversion {
namespace {

constexpr std::string_view kFarEdge = "1 (the far edge of the picture)";

// A levels point on the 0-255 scale, as the explanation and the refusals show it.
double on_255(double fraction) { return round3(fraction * 255); }

}  // namespace

RowResult convert_zoom_blur(const effects::ZoomBlur& value, double, double) {
  if (!within(value.amount, 0, 1)) {
    return refused(effect_out_of_range("zoomBlur", "amount " + shown(value.amount), "0", "1 (100%)", "0.2 0.5 0.5"));
  }
  if (!within(value.x, 0, 1)) {
    return refused(effect_out_of_range("zoomBlur", "centre x " + shown(value.x), "0", std::string{kFarEdge}, "0.2 0.3 0.7"));
  }
  if (!within(value.y, 0, 1)) {
    return refused(effect_out_of_range("zoomBlur", "centre y " + shown(value.y), "0", std::string{kFarEdge}, "0.2 0.3 0.7"));
  }
  RowOutput out;
  out.param("amount", number_json(value.amount));
  out.param("x", number_json(value.x));
  out.param("y", number_json(value.y));
  out.members["amount"] = number_json(value.amount);
  out.members["centre"] = Json::array({number_json(value.x), number_json(value.y)});
  out.members["meaning"] = conversion_meaning("zoomBlur");
  return out;
}

RowResult convert_sharpen(const effects::Sharpen& value, double width, double) {
  const Json example = "100% 1.5px";
  if (!within(value.amount, 0, 5)) {
    return refused(effect_out_of_range("sharpen", "amount " + shown(value.amount), "0", "5 (500%)", example));
  }
  const double radius = (value.radius * 1920) / width;
  if (!within(radius, 0.1, 20)) {
    return refused(effect_out_of_range("sharpen", "radius " + px(value.radius), px(round3((0.1 * width) / 1920)),
                                       px(round3((width * 20) / 1920)), example));
  }
  RowOutput out;
  out.param("amount", number_json(value.amount));
  out.param("radius", number_json(radius));
  out.members["amount"] = number_json(value.amount);
  out.members["radiusPx"] = number_json(value.radius);
  out.members["meaning"] = conversion_meaning("sharpen");
  return out;
}

RowResult convert_levels(const effects::Levels& value, double, double) {
  const Json example = "16-235 1.2 0-255";
  const std::array<std::pair<const char*, double>, 4> points{{{"input black", value.in_black},
                                                              {"input white", value.in_white},
                                                              {"output black", value.out_black},
                                                              {"output white", value.out_white}}};
  for (const auto& [name, point] : points) {
    if (!within(point, 0, 1)) {
      return refused(
          effect_out_of_range("levels", fmt::format("{} {}", name, shown(on_255(point))), "0", "255 (100%)", example));
    }
  }
  if (!within(value.gamma, 0.1, 10)) {
    return refused(effect_out_of_range("levels", "gamma " + shown(value.gamma), "0.1", "10", example));
  }
  if (!(value.in_black < value.in_white)) {
    return refused(effect_form_refusal(fmt::format("levels: input black {} must be below input white {}",
                                                   shown(on_255(value.in_black)), shown(on_255(value.in_white))),
                                       "[inBlack-inWhite] [gamma] [outBlack-outWhite]", example));
  }
  RowOutput out;
  out.param("inblack", number_json(value.in_black));
  out.param("inwhite", number_json(value.in_white));
  out.param("gamma", number_json(value.gamma));
  out.param("outblack", number_json(value.out_black));
  out.param("outwhite", number_json(value.out_white));
  out.members["inBlack"] = number_json(on_255(value.in_black));
  out.members["inWhite"] = number_json(on_255(value.in_white));
  out.members["gamma"] = number_json(value.gamma);
  out.members["outBlack"] = number_json(on_255(value.out_black));
  out.members["outWhite"] = number_json(on_255(value.out_white));
  out.members["meaning"] = conversion_meaning("levels");
  return out;
}

RowResult convert_posterize(const effects::Posterize& value, double, double) {
  if (!within(value.levels, 2, 32)) {
    return refused(effect_out_of_range("posterize", "levels " + shown(value.levels), "2", "32", 6));
  }
  RowOutput out;
  out.param("levels", number_json(value.levels));
  out.members["levels"] = number_json(value.levels);
  out.members["meaning"] = conversion_meaning("posterize");
  return out;
}

RowResult convert_displace(const effects::Displace& value, double width, double) {
  const Json example = "20px 120px 0 1";
  const double amount = (value.amount * 1920) / width;
  const double size = (1920 * value.size) / width;
  if (!within(amount, 0, 200)) {
    return refused(
        effect_out_of_range("displace", "amount " + px(value.amount), "0px", px(round3((width * 200) / 1920)), example));
  }
  if (!within(size, 4, 1000)) {
    return refused(effect_out_of_range("displace", "size " + px(value.size), px(round3((4 * width) / 1920)),
                                       px(round3((width * 1000) / 1920)), example));
  }
  if (!within_magnitude(value.evolution, 1000)) {
    return refused(effect_out_of_range("displace", "evolution " + shown(value.evolution), "-1000", "1000", example));
  }
  if (!within(value.seed, 0, 999)) {
    return refused(effect_out_of_range("displace", "seed " + shown(value.seed), "0", "999", example));
  }
  RowOutput out;
  out.param("amount", number_json(round6(amount)));
  out.param("size", number_json(round6(size)));
  out.param("evolution", number_json(value.evolution));
  out.param("seed", number_json(value.seed));
  out.members["amountPx"] = number_json(value.amount);
  out.members["sizePx"] = number_json(value.size);
  out.members["evolution"] = number_json(value.evolution);
  out.members["seed"] = number_json(value.seed);
  out.members["meaning"] = conversion_meaning("displace");
  return out;
}

}  // namespace lt::units::conversion
