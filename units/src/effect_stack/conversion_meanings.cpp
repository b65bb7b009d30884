// The "meaning" sentence that each effect key's explanation carries.
#include <array>

#include "effect_stack/conversion_rows.hpp"

namespace lt::units::conversion {
namespace {

struct Meaning {
  std::string_view key;
  std::string_view text;
};

constexpr std::array<Meaning, 16> kMeanings{{
    {"blur",
     "a Gaussian standard deviation in the object's local px, as CSS blur(); the effect runs before the object's transform"},
    {"dropShadow",
     "y is DOWN as in CSS; stored y is up (-dy / H). blur is a Gaussian sigma in px (softness x 0.433 x W). The offset is taken before the object's transform, so it scales and turns with the object, as in CSS"},
    {"glow",
     "out = (1 - mix) x source + mix x blur(source) / (1 - strength); the colour multiplies the glow's channels (a tint), so a white source glows in that colour"},
    {"grain",
     "film grain added to the object's own picture, strongest in the mid-tones; amount is the grain's strength (1 = a standard deviation of 0.25 of full scale at mid grey), size is the grain cell in comp px, softness smooths the cells together, colour 0 is the same grain on red, green and blue, animated draws new grain every frame (off holds one pattern), the seed picks the pattern. A render is repeatable: the same seed and frame give the same pixels"},
    {"directionalBlur",
     "a centred box blur along a line: each pixel becomes the mean of the picture over `length` px, half each way, along the angle (counter-clockwise from the right, 90deg is vertical). Length is px of the comp, scaled with the frame; the effect runs before the object's transform so it turns and scales with the object"},
    {"pixelate",
     "the picture becomes flat blocks, each the mean colour of the picture under it. Size is the block edge in px of the comp (scaled with the frame); the blocks are counted, round(1920 / size) across and the same ratio down, so the grid is the same at any resolution and any zoom. The effect runs before the object's transform; animate Size to pixelate in or out (the block count steps)"},
    {"vignette",
     "the edges darken (a negative amount lightens): the picture's colour is multiplied, in linear light, by 1 - amount x smoothstep(size, size + softness, d), where d is the distance from the picture's centre (an ellipse that follows the frame at roundness 0, a circle at 100%, the frame's corner always d = 100%). Size is where the darkening starts, softness how wide the ramp is (0 = a hard edge), amount how dark it gets at the end of the ramp. Everything is a fraction of the picture's own frame, so it is the same at any resolution; coverage is untouched"},
    {"hueSaturation",
     "colour work on the displayed (BT.709 code) colour, like CSS: hue turns every colour round the HLS colour wheel, keeping its saturation and lightness (120deg takes pure red to pure green, 180deg to pure cyan, greys stay grey); saturation 100% is unchanged, 0% is the Rec.709 grey of the same brightness, 200% doubles the distance from it; lightness blends toward white (+) or black (-) by that fraction. Order: hue, saturation, lightness. Coverage is untouched"},
    {"tint",
     "a duotone: each pixel's Rec.709 luma (of the un-premultiplied linear colour) picks a point on the line from the dark colour (luma 0) to the light colour (luma 1), and amount mixes that with the picture: out = mix(source, mix(dark, light, luma), amount). Coverage is untouched. Colours are stored in linear light; amount 0 is the picture as it was"},
    {"zoomBlur",
     "a zoom blur: each pixel becomes the mean of the picture along the line through it and the centre, from (1 - amount / 2) to (1 + amount / 2) times its distance from the centre, so the streaks lengthen outward and the centre stays sharp. The centre is a fraction of the object's own picture (x from the left, y from the bottom; 0.5 0.5 is the middle) and the effect runs before the object's transform, so it moves, turns and scales with the object. Amount 0 is the picture as it was"},
    {"sharpen",
     "an unsharp mask: the picture plus `amount` times its difference from a Gaussian blur of `radius` px (sigma, scaled with the frame), so an edge gains an overshoot on its bright side and an undershoot on its dark side. Colour only: coverage is untouched, and the result is not clamped at 1 (edges can overshoot past white). The effect runs before the object's transform so the radius turns and scales with the object"},
    {"levels",
     "black and white points and a midtone gamma on the DISPLAYED colour (0-255 as the viewer shows it, not linear light): per channel out = outBlack + (outWhite - outBlack) x clamp((c - inBlack) / (inWhite - inBlack)) ^ (1 / gamma). A gamma above 1 brightens the midtones; an output black above the output white inverts. Coverage is untouched. The same colour channels all move together (a master channel); per-channel levels are not offered"},
    {"posterize",
     "posterize: each colour channel of the DISPLAYED colour (0-255 as the viewer shows it, not linear light) is cut into `levels` flat bands: out = min(floor(c x levels), levels - 1) / (levels - 1). Two levels is black and white per channel (eight colours); the band edges fall at k / levels of the range and the values at k / (levels - 1), so black and white are always present. A fractional value is rounded to a whole number. Coverage is untouched."},
    {"displace",
     "displace: every pixel is read from a point moved by a smooth noise field (two independent value-noise fields in -1..1, one for each axis) of feature size `size` and strength `amount` px; `evolution` is the noise's third coordinate (keyed, it makes the ripple move in place) and `seed` picks the field. The field lives in the object's own picture, so it turns and scales with the object; on an adjustment layer it distorts the backdrop within the layer's box. Amount 0 is the picture as it was"},
    {"chromatic",
     "chromatic aberration: each colour image is moved about the centre by its own share of `amount` px (channel = amount x its weight; red +100 %, green 0, blue -100 % by default, so red is magnified and blue shrunk and a coloured fringe grows with the distance from the centre; a negative amount swaps them), alpha is the largest of the three. `falloff` (a % of the frame's half diagonal) is where the fringe starts to fade in, `invert` fades it out instead. `linear` moves each channel along one axis (`angle` deg, counter-clockwise from the right) by the same px instead of scaling it about the centre. The centre is a fraction of the object's own picture (x from the left, y from the bottom). Amount 0 is the picture as it was"},
    {"lens",
     "a circular lens: inside the radius a pixel is read from the centre plus its offset times (1 - strength x (1 - r^2)^2), r the distance over the radius, so the magnification at the centre is 1 / (1 - strength), the scale is 1 at the rim with no slope there, and a negative strength pinches. The centre is a fraction of the object's own picture (x from the left, y from the bottom). On an adjustment layer it refracts the backdrop. Strength 0 is the picture as it was"},
}};

}  // namespace

std::string_view conversion_meaning(std::string_view key) {
  for (const Meaning& row : kMeanings) {
    if (row.key == key) return row.text;
  }
  return {};
}

}  // namespace lt::units::conversion
