// blur, dropShadow, glow and grain. Blur radii are Gaussian sigmas in px, stored on the 1920 px
// frame divided by a further 1.15; the shadow stores fractions of W and H.
#include <cmath>

#include "effect_stack/conversion_rows.hpp"

namespace lt::units::conversion {
namespace {

double blur_size(double radius, double width) { return (1920 * radius) / (1.15 * width); }

// 114.99999999999999 is 1.15 x 100 as a double; the bound follows it, not 115.
std::string radius_bound(double width) { return px(round3(width * 114.99999999999999 / 1920)); }

bool radius_in_range(double radius, double width) { return radius >= 0 && blur_size(radius, width) <= 100; }

Json linear(double channel) { return number_json(rec709_decode(channel)); }

}  // namespace

RowResult convert_blur(const effects::Blur& value, double width, double) {
  const double r = value.radius;
  if (!radius_in_range(r, width)) return refused(effect_out_of_range("blur", px(r), "0px", radius_bound(width), "12px"));
  const double size = blur_size(r, width);
  RowOutput out;
  out.param("size", number_json(size));
  out.members["px"] = number_json(r);
  out.members["sigmaPx"] = number_json(r);
  out.members["size"] = number_json(round6(size));
  out.members["meaning"] = conversion_meaning("blur");
  return out;
}

RowResult convert_drop_shadow(const effects::DropShadow& value, double width, double height) {
  const Json example = "0 4px 8px #0008";
  if (!within_magnitude(value.x, 0.5 * width)) {
    return refused(effect_out_of_range("dropShadow", "x " + px(value.x), px(width * -0.5), px(0.5 * width), example));
  }
  if (!within_magnitude(value.y, 0.5 * height)) {
    return refused(effect_out_of_range("dropShadow", "y " + px(value.y), px(height * -0.5), px(0.5 * height), example));
  }
  const double softness = value.blur / (0.433 * width);
  if (!(value.blur >= 0 && softness <= 0.2)) {
    // 0.08660000000000001 is 0.433 x 0.2 as a double.
    return refused(effect_out_of_range("dropShadow", "blur " + px(value.blur), "0px",
                                       px(round3(width * 0.08660000000000001)), example));
  }
  RowOutput out;
  out.param("x", number_json(value.x / width));
  // The stored y axis points up; 0 - y keeps a level shadow at 0 rather than minus zero.
  out.param("y", number_json(0.0 - value.y / height));
  out.param("softness", number_json(softness));
  out.param("red", linear(value.color.red));
  out.param("green", linear(value.color.green));
  out.param("blue", linear(value.color.blue));
  out.param("opacity", number_json(value.color.alpha));
  out.members["x"] = number_json(value.x);
  out.members["y"] = number_json(value.y);
  out.members["blur"] = number_json(value.blur);
  out.members["color"] = colour_to_css(value.color);
  out.members["meaning"] = conversion_meaning("dropShadow");
  return out;
}

RowResult convert_glow(const effects::Glow& value, double width, double) {
  const double r = value.radius;
  if (!radius_in_range(r, width)) return refused(effect_out_of_range("glow", px(r), "0px", radius_bound(width), "12px"));
  if (!within(value.strength, 0, 1)) {
    return refused(effect_out_of_range("glow", "strength " + shown(value.strength), "0", "1", "12px #ffcc00 0.6"));
  }
  if (!within(value.mix, 0, 1)) {
    return refused(effect_out_of_range("glow", "mix " + shown(value.mix), "0", "1", "12px #ffcc00 0.6 0.2"));
  }
  RowOutput out;
  out.param("size", number_json(blur_size(r, width)));
  out.param("amount", number_json(value.strength));
  out.param("blend", number_json(value.mix));
  out.param("colorScale", value.color.has_value());
  if (value.color) {
    out.param("redScale", linear(value.color->red));
    out.param("greenScale", linear(value.color->green));
    out.param("blueScale", linear(value.color->blue));
  }
  out.members["px"] = number_json(r);
  out.members["strength"] = number_json(value.strength);
  out.members["mix"] = number_json(value.mix);
  out.members["meaning"] = conversion_meaning("glow");
  return out;
}

RowResult convert_grain(const effects::Grain& value, double width, double) {
  const Json example = "0.25 1.5px";
  if (!within(value.amount, 0, 1)) {
    return refused(effect_out_of_range("grain", "amount " + shown(value.amount), "0", "1", example));
  }
  const double size = value.size * 1920 / width;
  if (!within(size, 0.5, 8)) {
    return refused(effect_out_of_range("grain", "size " + px(value.size), px(round3(0.5 * width / 1920)),
                                       px(round3(width * 8 / 1920)), example));
  }
  if (!within(value.softness, 0, 1)) {
    return refused(effect_out_of_range("grain", "softness " + shown(value.softness), "0", "1", Json{{"softness", 0.3}}));
  }
  if (!within(value.colour, 0, 1)) {
    return refused(effect_out_of_range("grain", "colour " + shown(value.colour), "0", "1", Json{{"colour", 0.25}}));
  }
  if (!(within(value.seed, 0, 9999) && value.seed == std::trunc(value.seed))) {
    return refused(
        effect_out_of_range("grain", "seed " + shown(value.seed), "0", "9999 (a whole number)", Json{{"seed", 7}}));
  }
  RowOutput out;
  out.param("amount", number_json(value.amount));
  out.param("size", number_json(size));
  out.param("softness", number_json(value.softness));
  out.param("colour", number_json(value.colour));
  out.param("animated", value.animated);
  out.param("seed", number_json(value.seed));
  out.members["amount"] = number_json(value.amount);
  out.members["sizePx"] = number_json(value.size);
  out.members["softness"] = number_json(value.softness);
  out.members["colour"] = number_json(value.colour);
  out.members["animated"] = value.animated;
  out.members["seed"] = number_json(value.seed);
  out.members["meaning"] = conversion_meaning("grain");
  return out;
}

}  // namespace lt::units::conversion
