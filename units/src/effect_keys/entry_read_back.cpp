// Stored effect params back as effect values: sizes stored on the 1920-px reference frame return
// to px of the frame, linear colours return to display values.
#include <array>
#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_listing.hpp"

namespace lt::units {
namespace {

// Sizes in px of the frame are rounded to 4 decimals; the products are formed in this order.
double frame_px(double frame_width, double stored) { return round_to_decimals(frame_width * stored / 1920, 4); }
double blur_px(double frame_width, double size) { return round_to_decimals(frame_width * (size * 1.15) / 1920, 4); }

bool flag_param(const Json& params, std::string_view name, double fallback) {
  return number_param_or(params, name, fallback) > 0.5;
}

using Values = std::vector<EffectValue>;

Values colour_values(const Json& params) {
  Values values;
  const double gain = number_param_or(params, "gain", 1);
  const double contrast = number_param_or(params, "contrast", 0);
  if (std::fabs(gain - 1) > 1e-9) values.emplace_back(effects::Brightness{round_to_decimals(gain, 6)});
  if (std::fabs(contrast) > 1e-9) values.emplace_back(effects::Contrast{round_to_decimals(contrast + 1, 6)});
  return values;
}

}  // namespace

Json linear_colour_json(const DisplayColour& colour) {
  return Json::array({rec709_decode(colour.red), rec709_decode(colour.green), rec709_decode(colour.blue), 1.0});
}

DisplayColour read_linear_colour(const Json& params, std::string_view name, double default_level) {
  std::array<double, 3> channels{default_level, default_level, default_level};
  const auto found = params.is_object() ? params.find(name) : params.end();
  if (params.is_object() && found != params.end() && found->is_array()) {
    for (std::size_t i = 0; i < channels.size() && i < found->size(); ++i) {
      if ((*found)[i].is_number()) channels[i] = (*found)[i].get<double>();
    }
  }
  return {rec709_encode(channels[0]), rec709_encode(channels[1]), rec709_encode(channels[2]), 1};
}

double number_param_or(const Json& params, std::string_view name, double fallback) {
  if (!params.is_object()) return fallback;
  const auto found = params.find(name);
  if (found == params.end()) return fallback;
  if (found->is_boolean()) return found->get<bool>() ? 1 : 0;
  if (found->is_number()) return found->get<double>();
  return fallback;
}

std::optional<Values> read_entry_effect_values(std::string_view kind, const Json& p, double w, double h) {
  const auto n = [&](std::string_view name, double fallback) { return number_param_or(p, name, fallback); };
  if (kind == "blur") return Values{effects::Blur{blur_px(w, n("size", 10))}};
  if (kind == "shadow") {
    const DisplayColour colour{rec709_encode(n("red", 0)), rec709_encode(n("green", 0)), rec709_encode(n("blue", 0)),
                               n("opacity", 0.5)};
    return Values{effects::DropShadow{round_to_decimals(n("x", 0.012) * w, 4), round_to_decimals(h * -n("y", -0.012), 4),
                                      round_to_decimals(w * (n("softness", 0.01) * 0.433), 4), colour}};
  }
  if (kind == "glow") {
    effects::Glow glow{blur_px(w, n("size", 10)), n("amount", 0.8), n("blend", 0.2), std::nullopt};
    if (flag_param(p, "colorScale", 0)) {
      glow.color = DisplayColour{rec709_encode(n("redScale", 1)), rec709_encode(n("greenScale", 1)),
                                 rec709_encode(n("blueScale", 1)), 1};
    }
    return Values{glow};
  }
  if (kind == "grain") {
    return Values{effects::Grain{flag_param(p, "animated", 1), n("amount", 0.25), frame_px(w, n("size", 1.5)),
                                 n("softness", 0.3), n("colour", 0.25), n("seed", 1)}};
  }
  if (kind == "dirblur") return Values{effects::DirectionalBlur{frame_px(w, n("length", 40)), n("angle", 0)}};
  if (kind == "pixelate") return Values{effects::Pixelate{frame_px(w, n("size", 16))}};
  if (kind == "vignette") {
    return Values{effects::Vignette{n("amount", 0.5), n("size", 0.4), n("softness", 0.8), n("roundness", 0)}};
  }
  if (kind == "huesat") return Values{effects::HueSaturation{n("hue", 0), n("saturation", 1), n("lightness", 0)}};
  if (kind == "tint") {
    return Values{effects::Tint{n("amount", 1), read_linear_colour(p, "dark", 0), read_linear_colour(p, "light", 1)}};
  }
  if (kind == "zoomblur") return Values{effects::ZoomBlur{n("amount", 0.2), n("x", 0.5), n("y", 0.5)}};
  if (kind == "sharpen") return Values{effects::Sharpen{n("amount", 1), frame_px(w, n("radius", 1.5))}};
  if (kind == "levels") {
    return Values{effects::Levels{n("inblack", 0), n("inwhite", 1), n("gamma", 1), n("outblack", 0), n("outwhite", 1)}};
  }
  if (kind == "posterize") return Values{effects::Posterize{n("levels", 6)}};
  if (kind == "displace") {
    return Values{effects::Displace{round_to_decimals(n("amount", 20) * w / 1920, 4), frame_px(w, n("size", 120)),
                                    n("evolution", 0), n("seed", 1)}};
  }
  if (kind == "chromatic") {
    const auto mode = p.is_object() ? p.find("mode") : p.end();
    const bool linear = p.is_object() && mode != p.end() && mode->is_string() && *mode == "linear";
    return Values{effects::Chromatic{flag_param(p, "invert", 0), linear, frame_px(w, n("amount", 4)), n("x", 0.5),
                                     n("y", 0.5), n("red", 1), n("green", 0), n("blue", -1), n("falloff", 0),
                                     n("angle", 0)}};
  }
  if (kind == "lens") {
    return Values{effects::Lens{n("strength", 0.5), frame_px(w, n("radius", 300)), n("x", 0.5), n("y", 0.5)}};
  }
  if (kind == "colour") return colour_values(p);
  return std::nullopt;
}

}  // namespace lt::units
