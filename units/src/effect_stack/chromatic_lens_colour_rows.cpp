// chromatic, lens, brightness and contrast. Chromatic and lens lengths are stored on the 1920 px
// frame; brightness and contrast both land in the "colour" entry.
#include <fmt/format.h>

#include "effect_stack/conversion_rows.hpp"

namespace lt::units::conversion {
namespace {

constexpr std::string_view kFarEdge = "1 (the far edge of the picture)";

std::string centre_text(const char* axis, double value) { return fmt::format("centre {} {}", axis, shown(value)); }

}  // namespace

RowResult convert_chromatic(const effects::Chromatic& v, double width, double) {
  const double amount = (1920 * v.amount) / width;
  const double limit = round3((width * 30) / 1920);
  const Json example = "4px 50% 50%";
  if (!within_magnitude(amount, 30)) {
    return refused(effect_out_of_range("chromatic", "amount " + px(v.amount), "-" + px(limit), px(limit), example));
  }
  if (!within(v.x, 0, 1)) return refused(effect_out_of_range("chromatic", centre_text("x", v.x), "0", std::string{kFarEdge}, example));
  if (!within(v.y, 0, 1)) return refused(effect_out_of_range("chromatic", centre_text("y", v.y), "0", std::string{kFarEdge}, example));
  const Json weights_example = "4px 50% 50% red=100% green=0% blue=-100%";
  for (const auto& [name, weight] : {std::pair{"red", v.red}, std::pair{"green", v.green}, std::pair{"blue", v.blue}}) {
    if (!within_magnitude(weight, 2)) {
      return refused(effect_out_of_range("chromatic", fmt::format("{} {}%", name, shown(round3(weight * 100))), "-200%",
                                         "200%", weights_example));
    }
  }
  if (!within(v.falloff, 0, 1)) {
    return refused(effect_out_of_range("chromatic", fmt::format("falloff {}%", shown(round3(v.falloff * 100))), "0%",
                                       "100% (the frame's corner)", "4px 50% 50% falloff=30%"));
  }
  if (!within_magnitude(v.angle, 360)) {
    return refused(effect_out_of_range("chromatic", "angle " + shown(v.angle) + "deg", "-360deg", "360deg",
                                       "4px 50% 50% linear angle=30deg"));
  }
  const char* mode = v.linear ? "linear" : "radial";
  RowOutput out;
  out.param("amount", number_json(round6(amount)));
  out.param("x", number_json(v.x));
  out.param("y", number_json(v.y));
  out.param("red", number_json(v.red));
  out.param("green", number_json(v.green));
  out.param("blue", number_json(v.blue));
  out.param("falloff", number_json(v.falloff));
  out.param("invert", v.invert);
  out.param("mode", mode);
  out.param("angle", number_json(v.angle));
  out.members["amountPx"] = number_json(v.amount);
  out.members["centre"] = Json::array({number_json(v.x), number_json(v.y)});
  Json channels = Json::object();
  channels["red"] = number_json(v.red);
  channels["green"] = number_json(v.green);
  channels["blue"] = number_json(v.blue);
  out.members["channels"] = std::move(channels);
  out.members["falloff"] = number_json(v.falloff);
  out.members["invert"] = v.invert;
  out.members["mode"] = mode;
  out.members["angle"] = number_json(v.angle);
  out.members["meaning"] = conversion_meaning("chromatic");
  return out;
}

RowResult convert_lens(const effects::Lens& v, double width, double) {
  const Json example = "50% 300px 50% 50%";
  const double radius = (1920 * v.radius) / width;
  if (!within(v.strength, -1, 0.9)) {
    return refused(effect_out_of_range("lens", "strength " + shown(v.strength), "-1 (-100%)", "0.9 (90%)", example));
  }
  if (!within(radius, 10, 2000)) {
    return refused(effect_out_of_range("lens", "radius " + px(v.radius), px(round3((10 * width) / 1920)),
                                       px(round3((width * 2000) / 1920)), example));
  }
  if (!within(v.x, 0, 1)) return refused(effect_out_of_range("lens", centre_text("x", v.x), "0", std::string{kFarEdge}, example));
  if (!within(v.y, 0, 1)) return refused(effect_out_of_range("lens", centre_text("y", v.y), "0", std::string{kFarEdge}, example));
  RowOutput out;
  out.param("strength", number_json(v.strength));
  out.param("radius", number_json(round6(radius)));
  out.param("x", number_json(v.x));
  out.param("y", number_json(v.y));
  out.members["strength"] = number_json(v.strength);
  out.members["radiusPx"] = number_json(v.radius);
  out.members["centre"] = Json::array({number_json(v.x), number_json(v.y)});
  out.members["meaning"] = conversion_meaning("lens");
  return out;
}

RowResult convert_brightness(const effects::Brightness& v, double, double) {
  if (!within(v.factor, 0, 3)) return refused(effect_out_of_range("brightness", shown(v.factor), "0", "3 (300%)", 1.2));
  RowOutput out;
  out.param("gain", number_json(v.factor));
  out.members["factor"] = number_json(v.factor);
  return out;
}

RowResult convert_contrast(const effects::Contrast& v, double, double) {
  if (!within(v.factor, 0, 2)) return refused(effect_out_of_range("contrast", shown(v.factor), "0", "2 (200%)", 1.2));
  RowOutput out;
  out.param("contrast", number_json(-1 + v.factor));
  out.members["factor"] = number_json(v.factor);
  out.members["stored"] = number_json(round_to_decimals(-1 + v.factor, 9));
  return out;
}

}  // namespace lt::units::conversion
