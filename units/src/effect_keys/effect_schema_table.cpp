// The effects section of the design key catalogue, as data: per effect key its unit or grammar,
// accepted forms, default, range, stored mapping and what it applies to. Texts that users write
// as JSON strings keep their quote marks ("\"0 4px 8px #0008\""). Read by effect_schema_rows.
#include <string_view>

namespace lt::units {

extern const std::string_view kEffectSchemaTable;

const std::string_view kEffectSchemaTable = R"rows(
[
  {
    "name": "blur",
    "unit": "px (Gaussian sigma)",
    "accepts": [
      "px",
      "pt",
      "none"
    ],
    "default": "none",
    "range": [
      "0px",
      "115 x W/1920 px"
    ],
    "internal": "blur.size = r x 1920 / (1.15 x W) on the first blur effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "dropShadow",
    "unit": "x y blur color",
    "accepts": [
      "\"0 4px 8px #0008\"",
      {
        "x": "px",
        "y": "px, down",
        "blur": "px",
        "color": "css"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "x +-0.5 W",
      "y +-0.5 H",
      "blur 0..0.0866 W"
    ],
    "internal": "shadow.x = dx / W, shadow.y = -dy / H, softness = blur / (0.433 W), colour linear, opacity = alpha",
    "appliesTo": "every object"
  },
  {
    "name": "glow",
    "unit": "radius [color] [strength] [mix]",
    "accepts": [
      "\"12px #ffcc00 0.6 0.2\"",
      {
        "radius": "px",
        "color": "css",
        "strength": "0-1",
        "mix": "0-1"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "radius 0..115 W/1920 px",
      "strength 0..1",
      "mix 0..1"
    ],
    "internal": "glow.size as blur, amount = strength, blend = mix, colorScale + red/green/blueScale = linear colour",
    "appliesTo": "every object"
  },
  {
    "name": "grain",
    "unit": "amount [size] [softness] [colour] [held] [seed]",
    "accepts": [
      "\"0.25 1.5px\"",
      {
        "amount": "0-1",
        "size": "px",
        "softness": "0-1",
        "colour": "0-1, 0 = mono",
        "animated": "true | false",
        "seed": "0-9999"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "amount 0..1",
      "size 0.5..8 px of a 1920 frame",
      "softness 0..1",
      "colour 0..1",
      "seed 0..9999"
    ],
    "internal": "grain.amount, size = px x 1920 / W, softness, colour, animated, seed on the first grain effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "directionalBlur",
    "unit": "length [angle]",
    "accepts": [
      "\"40px 30deg\"",
      {
        "length": "px",
        "angle": "deg"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "length 0..500 px of a 1920 frame",
      "angle -360..360 deg, counter-clockwise from the right"
    ],
    "internal": "dirblur.length = px x 1920 / W, dirblur.angle = deg on the first directional blur effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "pixelate",
    "unit": "size",
    "accepts": [
      "\"16px\"",
      16,
      {
        "size": "px"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "size 1..200 px of a 1920 frame (1 changes nothing)"
    ],
    "internal": "pixelate.size = px x 1920 / W on the first pixelate effect (added if missing); blocks across = round(1920 / size)",
    "appliesTo": "every object"
  },
  {
    "name": "vignette",
    "unit": "amount [size] [softness] [roundness]",
    "accepts": [
      "\"50% 40% 80% 0%\"",
      0.5,
      {
        "amount": "% (negative lightens)",
        "size": "%",
        "softness": "%",
        "roundness": "% (0 = follows the frame, 100 = a circle)"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "amount -100..100 %",
      "size 0..150 % (100 % = the frame's corner)",
      "softness 0..150 %",
      "roundness 0..100 %"
    ],
    "internal": "vignette.amount, size, softness, roundness (fractions of the picture's frame) on the first vignette effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "hueSaturation",
    "unit": "hue [saturation] [lightness]",
    "accepts": [
      "\"30deg 120% 10%\"",
      {
        "hue": "deg",
        "saturation": "% (100% = unchanged)",
        "lightness": "% (0% = unchanged)"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "hue -180..180 deg (wraps)",
      "saturation 0..200 %",
      "lightness -100..100 %"
    ],
    "internal": "huesat.hue = deg, huesat.saturation = factor, huesat.lightness = fraction on the first hue/saturation effect (added if missing); filter hue-rotate(), saturate() and grayscale() write the same effect",
    "appliesTo": "every object"
  },
  {
    "name": "tint",
    "unit": "[dark] light [amount]",
    "accepts": [
      "\"#102040 #ffd080 0.8\"",
      {
        "dark": "css colour",
        "light": "css colour",
        "amount": "0-1"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "dark and light: opaque colours (default black and white)",
      "amount 0..1 (default 1)"
    ],
    "internal": "tint.dark and tint.light = the colours in linear light, tint.amount on the first tint effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "zoomBlur",
    "unit": "amount [x y]",
    "accepts": [
      "\"20% 50% 50%\"",
      {
        "amount": "0-1",
        "x": "0-1",
        "y": "0-1"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "amount 0..1 (default 0.2)",
      "centre x and y 0..1 of the object's picture (default 0.5 0.5, y from the bottom)"
    ],
    "internal": "zoomblur.amount, zoomblur.x and zoomblur.y on the first zoom blur effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "sharpen",
    "unit": "[amount] [radius]",
    "accepts": [
      "\"100% 1.5px\"",
      {
        "amount": "0-5 (0-500%)",
        "radius": "px"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "amount 0..5 (default 1, 100%)",
      "radius 0.1..20 px of a 1920 frame (default 1.5), the Gaussian sigma"
    ],
    "internal": "sharpen.amount and sharpen.radius on the first sharpen effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "levels",
    "unit": "[inBlack-inWhite] [gamma] [outBlack-outWhite]",
    "accepts": [
      "\"16-235 1.2 0-255\"",
      {
        "inBlack": "0-255",
        "inWhite": "0-255",
        "gamma": "0.1-10",
        "outBlack": "0-255",
        "outWhite": "0-255"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "input black below input white, levels 0..255 of the displayed colour (default 0-255) or percentages",
      "gamma 0.1..10 (default 1; above 1 brightens the midtones)",
      "output black and white 0..255 (default 0-255; black above white inverts)"
    ],
    "internal": "levels.inblack, levels.inwhite, levels.gamma, levels.outblack and levels.outwhite on the first levels effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "posterize",
    "unit": "levels",
    "accepts": [
      6,
      "\"6\"",
      {
        "levels": "2-32"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "levels 2..32 (default 6): bands per colour channel on the displayed colour; a fraction is rounded"
    ],
    "internal": "posterize.levels on the first posterize effect (added if missing)",
    "appliesTo": "every object"
  },
  {
    "name": "displace",
    "unit": "[amount] [size] [evolution] [seed]",
    "accepts": [
      "\"20px 120px 0 1\"",
      20,
      {
        "amount": "0-200 px",
        "size": "4-1000 px",
        "evolution": "-1000..1000",
        "seed": "0-999"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "amount 0..200 px of a 1920 frame (default 20): the largest shift along each axis",
      "size 4..1000 px of a 1920 frame (default 120): the noise's feature size",
      "evolution -1000..1000 (default 0): the noise's third coordinate, key it to make the ripple move in place",
      "seed 0..999 (default 1): which field"
    ],
    "internal": "displace.amount, displace.size, displace.evolution and displace.seed on the first displace effect (added if missing)",
    "appliesTo": "every object (on an adjustment layer it distorts the backdrop)"
  },
  {
    "name": "chromatic",
    "unit": "amount [x y] [red=% green=% blue=% falloff=% invert linear|radial angle=deg]",
    "accepts": [
      "\"4px 50% 50%\"",
      "\"4px\"",
      4,
      "\"4px 50% 50% red=100% green=0% blue=-100% falloff=30% invert\"",
      "\"6px linear angle=30deg\"",
      {
        "amount": "-30..30 px",
        "x": "0-1",
        "y": "0-1",
        "red": "-200..200 %",
        "green": "-200..200 %",
        "blue": "-200..200 %",
        "falloff": "0-100 %",
        "invert": "true|false",
        "mode": "radial|linear",
        "angle": "deg"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "amount -30..30 px of a 1920 frame (default 4): the master of the three channels; the red image's outward shift at the frame's corner is amount x red, the blue image's is amount x blue; negative swaps them",
      "centre x and y 0..1 of the object's picture (default 0.5 0.5, y from the bottom)",
      "red, green, blue -200..200 % of the amount (defaults 100 %, 0 %, -100 %: red out, green still, blue in); advanced, in the Basement",
      "falloff 0..100 % of the frame's half diagonal (default 0 %): the fringe fades in from there; invert fades it out instead; advanced",
      "mode radial (default: each channel is scaled about the centre) or linear (each channel is moved along one axis by amount x its weight px; angle -360..360 deg, counter-clockwise from the right); advanced"
    ],
    "internal": "chromatic.amount, chromatic.x, chromatic.y, chromatic.red, chromatic.green, chromatic.blue, chromatic.falloff, chromatic.invert, chromatic.mode and chromatic.angle on the first chromatic effect (added if missing)",
    "appliesTo": "every object (on an adjustment layer it fringes the backdrop)"
  },
  {
    "name": "lens",
    "unit": "[strength] [radius] [x y]",
    "accepts": [
      "\"50% 300px 50% 50%\"",
      {
        "strength": "-100%..90%",
        "radius": "10-2000 px",
        "x": "0-1",
        "y": "0-1"
      },
      "none"
    ],
    "default": "none",
    "range": [
      "strength -1..0.9 (default 0.5): the magnification at the centre is 1 / (1 - strength); negative pinches",
      "radius 10..2000 px of a 1920 frame (default 300): the lens's edge",
      "centre x and y 0..1 of the object's picture (default 0.5 0.5, y from the bottom)"
    ],
    "internal": "lens.strength, lens.radius, lens.x and lens.y on the first lens effect (added if missing)",
    "appliesTo": "every object (on an adjustment layer it refracts the backdrop)"
  },
  {
    "name": "brightness",
    "unit": "factor",
    "accepts": [
      "1.2",
      "\"120%\"",
      "none"
    ],
    "default": 1,
    "range": [
      0,
      3
    ],
    "internal": "colour.gain = f (a multiply of linear light)",
    "appliesTo": "every object"
  },
  {
    "name": "contrast",
    "unit": "factor",
    "accepts": [
      "1.2",
      "\"120%\"",
      "none"
    ],
    "default": 1,
    "range": [
      0,
      2
    ],
    "internal": "colour.contrast = f - 1",
    "appliesTo": "every object"
  },
  {
    "name": "mixBlendMode",
    "unit": "keyword",
    "accepts": [
      "normal",
      "screen",
      "multiply",
      "overlay",
      "soft-light",
      "hard-light",
      "color-dodge",
      "color-burn",
      "darken",
      "lighten",
      "difference",
      "exclusion",
      "hue",
      "saturation",
      "color",
      "luminosity"
    ],
    "default": "normal",
    "range": null,
    "internal": "transform.compositing.blend = the Fusion name",
    "appliesTo": "every object"
  },
  {
    "name": "filter",
    "unit": "css filter list",
    "accepts": [
      "\"blur(12px) drop-shadow(0 4px 8px #0008) brightness(1.2)\"",
      "none"
    ],
    "default": "none",
    "range": null,
    "internal": "the listed functions become effects in this order; effects of those kinds that are not listed are removed",
    "appliesTo": "every object"
  },
  {
    "name": "mask",
    "unit": "object id",
    "accepts": [
      "\"clip_7\"",
      "\"url(#clip_7)\"",
      {
        "ref": "clip_7",
        "invert": false
      },
      "none"
    ],
    "default": "none",
    "range": null,
    "internal": "object <id> becomes a mask over this object's track (mask.make)",
    "appliesTo": "every object"
  },
  {
    "name": "clipPath",
    "unit": "css basic shape",
    "accepts": [
      "inset(10px round 12px)",
      "circle(100px at 50% 50%)",
      "ellipse(200px 100px)",
      "polygon(50% 0, 100% 100%, 0 100%)"
    ],
    "default": "none",
    "range": null,
    "internal": "a shape made over the object's box and made a mask over it",
    "appliesTo": "every object"
  },
  {
    "name": "feather",
    "unit": "px (visible 10-90 % ramp)",
    "accepts": [
      "px",
      "%",
      "pt"
    ],
    "default": 0,
    "range": [
      "0px",
      "0.2 x frame width"
    ],
    "internal": "the mask shape's shape.fill.softEdge = px / W",
    "appliesTo": "a shape that is a mask"
  }
]
)rows";

}  // namespace lt::units
