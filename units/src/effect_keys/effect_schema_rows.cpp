#include "lt/units/effect_keys/effect_schema_rows.hpp"

#include <initializer_list>
#include <utility>

#include "lt/units/effect_keys/effect_fidelity.hpp"

namespace lt::units {
namespace {

// An object form of a value: member names with their unit or range texts, in order.
Json form(std::initializer_list<std::pair<const char*, Json>> members) {
  Json object = Json::object();
  for (const auto& [name, value] : members) object[name] = value;
  return object;
}

Json texts(std::initializer_list<const char*> items) {
  Json array = Json::array();
  for (const char* item : items) array.push_back(item);
  return array;
}

constexpr const char* kEveryObject = "every object";

}  // namespace

Json effect_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value, Json range,
                       std::string_view internal, std::string_view applies_to) {
  Json row = Json::object();
  row["name"] = std::string(name);
  row["unit"] = std::string(unit);
  row["accepts"] = std::move(accepts);
  row["default"] = std::move(default_value);
  row["range"] = std::move(range);
  row["animatable"] = !(name == "mask" || name == "filter" || name == "clipPath" || name == "mixBlendMode");
  row["internal"] = std::string(internal);
  row["appliesTo"] = std::string(applies_to);
  const Json fidelity = effect_fidelity(name);
  Json kelve = Json::object();
  for (const char* member : {"resolve", "afterEffects", "note"}) kelve[member] = fidelity.value(member, Json());
  row["kelve"] = std::move(kelve);
  row["deprecatedNames"] = Json::array();
  row["status"] = "stable";
  return row;
}

Json effect_schema_rows() {
  Json rows = Json::array();
  auto add = [&](const char* name, const char* unit, Json accepts, Json default_value, Json range, const char* internal,
                 const char* applies_to = kEveryObject) {
    rows.push_back(effect_schema_row(name, unit, std::move(accepts), std::move(default_value), std::move(range),
                                     internal, applies_to));
  };
  add("blur", "px (Gaussian sigma)", texts({"px", "pt", "none"}), "none", texts({"0px", "115 x W/1920 px"}),
      "blur.size = r x 1920 / (1.15 x W) on the first blur effect (added if missing)");
  add("dropShadow", "x y blur color",
      Json::array(
          {"\"0 4px 8px #0008\"", form({{"x", "px"}, {"y", "px, down"}, {"blur", "px"}, {"color", "css"}}), "none"}),
      "none", texts({"x +-0.5 W", "y +-0.5 H", "blur 0..0.0866 W"}),
      "shadow.x = dx / W, shadow.y = -dy / H, softness = blur / (0.433 W), colour linear, opacity = alpha");
  add("glow", "radius [color] [strength] [mix]",
      Json::array({"\"12px #ffcc00 0.6 0.2\"",
                   form({{"radius", "px"}, {"color", "css"}, {"strength", "0-1"}, {"mix", "0-1"}}), "none"}),
      "none", texts({"radius 0..115 W/1920 px", "strength 0..1", "mix 0..1"}),
      "glow.size as blur, amount = strength, blend = mix, colorScale + red/green/blueScale = linear colour");
  add("grain", "amount [size] [softness] [colour] [held] [seed]",
      Json::array({"\"0.25 1.5px\"",
                   form({{"amount", "0-1"},
                         {"size", "px"},
                         {"softness", "0-1"},
                         {"colour", "0-1, 0 = mono"},
                         {"animated", "true | false"},
                         {"seed", "0-9999"}}),
                   "none"}),
      "none", texts({"amount 0..1", "size 0.5..8 px of a 1920 frame", "softness 0..1", "colour 0..1", "seed 0..9999"}),
      "grain.amount, size = px x 1920 / W, softness, colour, animated, seed on the first grain effect (added if "
      "missing)");
  add("directionalBlur", "length [angle]",
      Json::array({"\"40px 30deg\"", form({{"length", "px"}, {"angle", "deg"}}), "none"}), "none",
      texts({"length 0..500 px of a 1920 frame", "angle -360..360 deg, counter-clockwise from the right"}),
      "dirblur.length = px x 1920 / W, dirblur.angle = deg on the first directional blur effect (added if missing)");
  add("pixelate", "size", Json::array({"\"16px\"", 16, form({{"size", "px"}}), "none"}), "none",
      texts({"size 1..200 px of a 1920 frame (1 changes nothing)"}),
      "pixelate.size = px x 1920 / W on the first pixelate effect (added if missing); blocks across = round(1920 / "
      "size)");
  add("vignette", "amount [size] [softness] [roundness]",
      Json::array({"\"50% 40% 80% 0%\"", 0.5,
                   form({{"amount", "% (negative lightens)"},
                         {"size", "%"},
                         {"softness", "%"},
                         {"roundness", "% (0 = follows the frame, 100 = a circle)"}}),
                   "none"}),
      "none",
      texts({"amount -100..100 %", "size 0..150 % (100 % = the frame's corner)", "softness 0..150 %",
             "roundness 0..100 %"}),
      "vignette.amount, size, softness, roundness (fractions of the picture's frame) on the first vignette effect "
      "(added if missing)");
  add("hueSaturation", "hue [saturation] [lightness]",
      Json::array({"\"30deg 120% 10%\"",
                   form({{"hue", "deg"}, {"saturation", "% (100% = unchanged)"}, {"lightness", "% (0% = unchanged)"}}),
                   "none"}),
      "none", texts({"hue -180..180 deg (wraps)", "saturation 0..200 %", "lightness -100..100 %"}),
      "huesat.hue = deg, huesat.saturation = factor, huesat.lightness = fraction on the first hue/saturation effect "
      "(added if missing); filter hue-rotate(), saturate() and grayscale() write the same effect");
  add("tint", "[dark] light [amount]",
      Json::array({"\"#102040 #ffd080 0.8\"",
                   form({{"dark", "css colour"}, {"light", "css colour"}, {"amount", "0-1"}}), "none"}),
      "none", texts({"dark and light: opaque colours (default black and white)", "amount 0..1 (default 1)"}),
      "tint.dark and tint.light = the colours in linear light, tint.amount on the first tint effect (added if "
      "missing)");
  add("zoomBlur", "amount [x y]",
      Json::array({"\"20% 50% 50%\"", form({{"amount", "0-1"}, {"x", "0-1"}, {"y", "0-1"}}), "none"}), "none",
      texts({"amount 0..1 (default 0.2)",
             "centre x and y 0..1 of the object's picture (default 0.5 0.5, y from the bottom)"}),
      "zoomblur.amount, zoomblur.x and zoomblur.y on the first zoom blur effect (added if missing)");
  add("sharpen", "[amount] [radius]",
      Json::array({"\"100% 1.5px\"", form({{"amount", "0-5 (0-500%)"}, {"radius", "px"}}), "none"}), "none",
      texts({"amount 0..5 (default 1, 100%)", "radius 0.1..20 px of a 1920 frame (default 1.5), the Gaussian sigma"}),
      "sharpen.amount and sharpen.radius on the first sharpen effect (added if missing)");
  add("levels", "[inBlack-inWhite] [gamma] [outBlack-outWhite]",
      Json::array({"\"16-235 1.2 0-255\"",
                   form({{"inBlack", "0-255"},
                         {"inWhite", "0-255"},
                         {"gamma", "0.1-10"},
                         {"outBlack", "0-255"},
                         {"outWhite", "0-255"}}),
                   "none"}),
      "none",
      texts({"input black below input white, levels 0..255 of the displayed colour (default 0-255) or percentages",
             "gamma 0.1..10 (default 1; above 1 brightens the midtones)",
             "output black and white 0..255 (default 0-255; black above white inverts)"}),
      "levels.inblack, levels.inwhite, levels.gamma, levels.outblack and levels.outwhite on the first levels effect "
      "(added if missing)");
  add("posterize", "levels", Json::array({6, "\"6\"", form({{"levels", "2-32"}}), "none"}), "none",
      texts({"levels 2..32 (default 6): bands per colour channel on the displayed colour; a fraction is rounded"}),
      "posterize.levels on the first posterize effect (added if missing)");
  add("displace", "[amount] [size] [evolution] [seed]",
      Json::array(
          {"\"20px 120px 0 1\"", 20,
           form({{"amount", "0-200 px"}, {"size", "4-1000 px"}, {"evolution", "-1000..1000"}, {"seed", "0-999"}}),
           "none"}),
      "none",
      texts({"amount 0..200 px of a 1920 frame (default 20): the largest shift along each axis",
             "size 4..1000 px of a 1920 frame (default 120): the noise's feature size",
             "evolution -1000..1000 (default 0): the noise's third coordinate, key it to make the ripple move in place",
             "seed 0..999 (default 1): which field"}),
      "displace.amount, displace.size, displace.evolution and displace.seed on the first displace effect (added if "
      "missing)",
      "every object (on an adjustment layer it distorts the backdrop)");
  add("chromatic", "amount [x y] [red=% green=% blue=% falloff=% invert linear|radial angle=deg]",
      Json::array({"\"4px 50% 50%\"", "\"4px\"", 4, "\"4px 50% 50% red=100% green=0% blue=-100% falloff=30% invert\"",
                   "\"6px linear angle=30deg\"",
                   form({{"amount", "-30..30 px"},
                         {"x", "0-1"},
                         {"y", "0-1"},
                         {"red", "-200..200 %"},
                         {"green", "-200..200 %"},
                         {"blue", "-200..200 %"},
                         {"falloff", "0-100 %"},
                         {"invert", "true|false"},
                         {"mode", "radial|linear"},
                         {"angle", "deg"}}),
                   "none"}),
      "none",
      texts({"amount -30..30 px of a 1920 frame (default 4): the master of the three channels; the red image's "
             "outward shift at the frame's corner is amount x red, the blue image's is amount x blue; negative swaps "
             "them",
             "centre x and y 0..1 of the object's picture (default 0.5 0.5, y from the bottom)",
             "red, green, blue -200..200 % of the amount (defaults 100 %, 0 %, -100 %: red out, green still, blue in); "
             "advanced, in the Basement",
             "falloff 0..100 % of the frame's half diagonal (default 0 %): the fringe fades in from there; invert "
             "fades it out instead; advanced",
             "mode radial (default: each channel is scaled about the centre) or linear (each channel is moved along "
             "one axis by amount x its weight px; angle -360..360 deg, counter-clockwise from the right); advanced"}),
      "chromatic.amount, chromatic.x, chromatic.y, chromatic.red, chromatic.green, chromatic.blue, chromatic.falloff, "
      "chromatic.invert, chromatic.mode and chromatic.angle on the first chromatic effect (added if missing)",
      "every object (on an adjustment layer it fringes the backdrop)");
  add("lens", "[strength] [radius] [x y]",
      Json::array({"\"50% 300px 50% 50%\"",
                   form({{"strength", "-100%..90%"}, {"radius", "10-2000 px"}, {"x", "0-1"}, {"y", "0-1"}}), "none"}),
      "none",
      texts({"strength -1..0.9 (default 0.5): the magnification at the centre is 1 / (1 - strength); negative pinches",
             "radius 10..2000 px of a 1920 frame (default 300): the lens's edge",
             "centre x and y 0..1 of the object's picture (default 0.5 0.5, y from the bottom)"}),
      "lens.strength, lens.radius, lens.x and lens.y on the first lens effect (added if missing)",
      "every object (on an adjustment layer it refracts the backdrop)");
  add("brightness", "factor", texts({"1.2", "\"120%\"", "none"}), 1, Json::array({0, 3}),
      "colour.gain = f (a multiply of linear light)");
  add("contrast", "factor", texts({"1.2", "\"120%\"", "none"}), 1, Json::array({0, 2}), "colour.contrast = f - 1");
  add("mixBlendMode", "keyword",
      texts({"normal", "screen", "multiply", "overlay", "soft-light", "hard-light", "color-dodge", "color-burn",
             "darken", "lighten", "difference", "exclusion", "hue", "saturation", "color", "luminosity"}),
      "normal", nullptr, "transform.compositing.blend = the Fusion name");
  add("filter", "css filter list", texts({"\"blur(12px) drop-shadow(0 4px 8px #0008) brightness(1.2)\"", "none"}),
      "none", nullptr,
      "the listed functions become effects in this order; effects of those kinds that are not listed are removed");
  add("mask", "object id",
      Json::array({"\"clip_7\"", "\"url(#clip_7)\"", form({{"ref", "clip_7"}, {"invert", false}}), "none"}), "none",
      nullptr, "object <id> becomes a mask over this object's track (mask.make)");
  add("clipPath", "css basic shape",
      texts({"inset(10px round 12px)", "circle(100px at 50% 50%)", "ellipse(200px 100px)",
             "polygon(50% 0, 100% 100%, 0 100%)"}),
      "none", nullptr, "a shape made over the object's box and made a mask over it");
  add("feather", "px (visible 10-90 % ramp)", texts({"px", "%", "pt"}), 0, texts({"0px", "0.2 x frame width"}),
      "the mask shape's shape.fill.softEdge = px / W", "a shape that is a mask");
  return rows;
}

}  // namespace lt::units
