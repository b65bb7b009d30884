// The effects kelve table: per effect key, the fidelity on each host with a note that says what
// the host gets and how well it was found to match the canvas.
#include "lt/units/effect_keys/effect_fidelity.hpp"

#include <array>

namespace lt::units {
namespace {

struct FidelityRecord {
  std::string_view key;
  std::string_view resolve;
  std::string_view after_effects;
  std::string_view note;
};

constexpr std::array<FidelityRecord, 23> kKelveTable{{
    {"blur", "exact", "approximate",
     "Resolve: a Fusion Blur (fast Gaussian, measured C228). After Effects: a Gaussian Blur, blurriness "
     "3.55 per px of sigma, edges within a pixel or two; a scaled layer scales its blur"},
    {"dropShadow", "exact", "approximate",
     "Resolve: a Fusion Shadow (measured C228). After Effects: a Drop Shadow with direction and distance "
     "from the offset and softness x 0.44 x W x 4.9; its opacity scale is unmeasured"},
    {"glow", "exact", "approximate",
     "Resolve: a Fusion Glow (measured C228). After Effects: a Gaussian Blur, Exposure and CC Composite "
     "stack that rebuilds the formula; the core brightness differs (E58)"},
    {"grain", "approximate", "approximate",
     "grain is random, so a match is the same strength, size and character, not the same pixels. Resolve: "
     "a Fusion Film Grain (master strength, size and roughness, colour strength, Time Lock and Seed). "
     "After Effects: an Add Grain (intensity, size, softness, saturation, animation speed). The canvas "
     "weights the grain to the mid-tones as film does; calibration against both hosts is in "
     "docs/plans/E83-grain.md"},
    {"directionalBlur", "exact", "approximate",
     "a centred box blur along an angle (counter-clockwise from the right), its length in px of a 1920 "
     "frame. Resolve: a Fusion Directional Blur of type Centered (Type 2), its Length a fraction of the "
     "frame width and its Angle in degrees counter-clockwise, measured exact (mean difference 0.04-0.09, "
     "10-90 % edges within 0.9 px). After Effects: a Directional Blur whose kernel is a tent, not a box, "
     "hence approximate: Direction 90 - angle, Blur Length 0.76 x px, the object's own angle added, mean "
     "difference 0.2-0.7 up to 100 px and 2.0 at 200 px; a scaled object's streak is not scaled."},
    {"hueSaturation", "exact", "exact",
     "the canvas uses After Effects' own model on displayed (BT.709 code) colours: hue turns the HLS "
     "wheel with saturation and lightness kept (pure red at 180 is pure cyan); saturation scales the HLS "
     "saturation (0 is the grey (max + min) / 2, 200 % twice the chroma); lightness blends toward white "
     "or black; a CSS hue-rotate() inside a filter is carried by the same wheel hue. After Effects: "
     "Hue/Saturation Master Hue, Master Saturation (100 (1 - 1 / f) above 100 %) and Master Lightness, "
     "exact. Resolve: Fusion's colour corrector turns hue at constant luma in linear light and misses by "
     "24-38, so the effect is rebuilt as one Fusion Custom Tool whose Setup, Intermediate and per-channel "
     "expressions run the canvas maths (un-premultiply, BT.709 encode, HLS hue turn, lightness, "
     "saturation, decode, re-premultiply; Hue in degrees, Saturation a factor and Lightness into Number "
     "In 1 to 3), exact. Because long Custom Tool expressions crash Resolve, the tool is split into "
     "Setup1-4 and Intermediate1-7 and no expression reaches 300 characters. A colour above 1.0 passes "
     "through at rest but is clamped to 0..1 while the effect is active."},
    {"pixelate", "exact", "exact",
     "square-ish blocks, each the mean of the picture under it on display values (BT.709 code of the "
     "straight colour, premultiplied again), block size in px of a 1920 frame; the grid is round(1920 / "
     "size) blocks across and round(1920 x H / (W x size)) down, anchored at the picture's top-left (the "
     "frame for generated objects and adjustment layers); a size under 1 is nothing. Resolve has no "
     "mosaic tool, so a rebuild: a vertical flip, a GamutConvert (Rec709, Add Gamma), a BetterResize (the "
     "Fusion Resize tool id) down to the block counts with a Box filter, a BetterResize back up with "
     "Nearest Neighbor, a GamutConvert (Remove Gamma) and a second flip (Fusion's rows run bottom-up), "
     "exact. After Effects: Mosaic (Horizontal Blocks, Vertical Blocks, 1 to 4000, Sharp Colors off), "
     "exact. An animated size is sent as stepped block counts, one key per change. A scaled or turned "
     "picture is pixelated in screen space on the canvas but before the transform in both hosts."},
    {"vignette", "exact", "approximate",
     "out = source x (1 - amount x smoothstep(size, size + softness, d)) on the premultiplied colour in "
     "linear light, coverage untouched; d is the distance from the picture's centre in an ellipse that "
     "follows the frame at Roundness 0 and is a circle at 1, scaled so that the frame's corner is d = 1; "
     "a negative Amount lightens. Resolve: one Fusion Custom Tool with this formula, exact, its "
     "expression carrying a measured 0.004 offset on Size. After Effects: an extra adjustment layer above "
     "the object (an Exposure through a feathered, inverted elliptical mask, matted by the object's "
     "alpha), because After Effects' own vignette is a lens-falloff model; approximate, since the mask "
     "blends in the project's gamma space and its feathered edge is a least-squares fit to the smoothstep "
     "(0.3-0.7 at the default settings, about 9 at a hard edge); an animated Amount is fitted at its "
     "strongest key. The ellipse is axis-aligned in the frame."},
    {"tint", "exact", "exact",
     "a duotone in BT.709 display code with Rec.601 luma, as After Effects' Tint: the luma 0.299 r + "
     "0.587 g + 0.114 b of the codes picks a point on the line from the Dark code to the Light code, and "
     "Amount mixes that with the picture in code (out = decode(mix(code, mix(dark code, light code, "
     "luma), amount))); coverage untouched; the colours are stored in linear light and encoded for the "
     "mix. Resolve: one Custom Tool in tiers (Setup1-6 the two colours as codes, Intermediate1-4 the "
     "straight colour's codes and luma, one expression per channel, each under 300 characters), exact. "
     "After Effects: the native Tint (ADBE Tint-0001 Map Black To, -0002 Map White To, -0003 Amount to "
     "Tint), exact, apart from an animated Dark or Light colour at a middle frame, which After Effects "
     "interpolates in codes and the canvas in linear light."},
    {"zoomBlur", "approximate", "approximate",
     "a radial box blur about a centre: a pixel at distance r from the centre becomes the mean of the "
     "picture along the line through it and the centre, from r x (1 - amount / 2) to r x (1 + amount / "
     "2); the centre is a fraction of the object's own picture, y from the bottom. Both hosts "
     "approximate, their zoom kernels not being a box. Resolve: a Fusion Directional Blur of type Zoom "
     "(Type 3), Length = 0.4 x Amount, Center the point (y from the bottom), the centre riding with the "
     "object. After Effects: the native Radial Blur of type Zoom (ADBE Radial Blur-0001 Amount, -0002 "
     "Center in layer pixels with y from the top, -0003 Type 2 = Zoom, -0004 Antialiasing), Amount = 225 "
     "x the canvas Amount."},
    {"sharpen", "exact", "approximate",
     "an unsharp mask on the colour inside the layer: the straight colour S = rgb / alpha is sharpened "
     "against the alpha-weighted Gaussian blur Bs = blur(rgb) / blur(alpha), sigma = the radius in px of "
     "a 1920 frame: out = alpha x max(S + amount x (S - Bs), 0), clamped at 0 only, alpha untouched, so "
     "an edge against transparency is not sharpened. Resolve, exact: a Fusion Blur (Fast Gaussian, size = "
     "radius x 0.8696) feeding Image2 of one Custom Tool (Image1 the picture, NumberIn1 the amount, one "
     "expression per channel under 300 characters). After Effects, approximate: the native Unsharp Mask "
     "(ADBE Unsharp Mask2-0001 Amount = 80 x the canvas amount in percent, so the canvas range 0-5 maps "
     "to 0-400 within After Effects' limit of 500; -0002 Radius = 1.7 x sigma in px; -0003 Threshold 0); "
     "its dark dip is only 0.5-0.7 of the canvas's."},
    {"levels", "exact", "exact",
     "black and white points and a midtone gamma on the displayed colour (BT.709 code): per channel out = "
     "outBlack + (outWhite - outBlack) x clamp((c - inBlack) / (inWhite - inBlack), 0, 1) ^ (1 / gamma), "
     "coverage untouched; the panel and the design unit say 0 to 255. Resolve: one Fusion Custom Tool "
     "with that formula (Setup1-4, Intermediate1-6, one expression per channel under 300 characters), "
     "exact. After Effects: the native Levels (Individual Controls), ADBE Pro Levels2 master RGB: Input "
     "Black -0004, Input White -0005, Gamma -0006, Output Black -0007, Output White -0008, values 0-1, "
     "exact; the simpler ADBE Easy Levels2 has the same maths but none of its properties can be "
     "keyframed, so the Pro effect is used."},
    {"posterize", "exact", "exact",
     "each colour channel quantised to N bands on the displayed colour: out = min(floor(c x n), n - 1) / "
     "(n - 1), coverage untouched, a fractional level rounded. Resolve: one Fusion Custom Tool with that "
     "formula (Setup1-2, Intermediate1-6, expressions under 300 characters, int() truncating), exact. "
     "After Effects: the native Posterize (ADBE Posterize-0001 Level, 2 to 255, keyframable), exact."},
    {"displace", "approximate", "approximate",
     "a smooth noise field moves where each pixel is read from: out(p) = in(p + amount x (nx, ny)), with "
     "(nx, ny) two independent value-noise fields in -1..1 (integer-hash lattice, trilinear, quintic "
     "fade) of feature size `size`, a third coordinate `evolution` and a `seed`; the field lives in the "
     "object's own picture and the read is clamped to the frame; on an adjustment layer it distorts "
     "everything below, cut to the layer's box. Each host's noise is its own, so the hosts match "
     "amplitude and scale, not pixels. Resolve: two Fusion FastNoise generators (X and Y; the seed moves "
     "their Center) combined by a Custom Tool into the map of a Displace tool of type XY. After Effects: "
     "the native Turbulent Displace, Amount 1.65 x and Size 0.65 x."},
    {"chromatic", "exact", "approximate",
     "each colour image is scaled about a centre by 1 + s x weight (s = amount / half the frame's "
     "diagonal; weights red +100 %, green 0, blue -100 % by default), alpha the largest of the three; "
     "advanced settings: per-channel weights (-200..200 % of the amount), a falloff (0..100 % of the half "
     "diagonal, fading in from there, or out with invert) and a linear mode (each channel shifted along "
     "one axis by the same px). Resolve: Fusion Transform tools (a Size per channel about the centre, or "
     "a Center offset per channel in linear mode) feed one Custom Tool (Red = r1, Green = g2, Blue = b3), "
     "and a falloff adds one more Custom Tool that fades the fringed picture over the unfringed one, "
     "exact on the classic fringe. After Effects: the VR Chromatic Aberrations effect (Aberration "
     "Red/Green/Blue, Point of Interest, Falloff Distance, Falloff Invert) for the radial mode; a linear "
     "mode, an inverted falloff, or a missing plug-in use three copies of the layer (Set Channels to "
     "isolate red, green and blue, a Transform scale or offset, Add blending), so the effect is never "
     "left out."},
    {"lens", "approximate", "approximate",
     "a circular lens: inside the radius a pixel is read from c + (p - c) x (1 - strength x (1 - r^2)^2), "
     "r the distance over the radius, so the centre magnifies by 1 / (1 - strength), the rim has scale 1 "
     "and no seam, and a negative strength pinches; the centre is a point of the object's own picture (y "
     "from the bottom); on an adjustment layer it refracts the backdrop. Resolve: the native Dent tool "
     "(Size = radius / 960, Strength = 0.585 x strength). After Effects: the native Bulge (radius in px, "
     "Bulge Height = strength / 0.425), not CC Lens, whose ball profile blacks out everything outside its "
     "disc. Both profiles differ from the canvas's, so both are approximate."},
    {"brightness", "exact", "exact",
     "a multiply of linear light: Fusion BrightnessContrast Gain, After Effects Exposure of log2(f) stops"},
    {"contrast", "approximate", "unsupported",
     "contrast(f) is stored as (c - 0.5) x f + 0.5 about linear 0.5, the app's own curve. CSS pivots at "
     "the displayed 0.5 (linear 0.26) and Fusion's BrightnessContrast curve was never measured, so "
     "Resolve is approximate; After Effects reports it and carries brightness only"},
    {"mixBlendMode", "exact", "exact",
     "the 16 Fusion modes under their CSS names; the project must blend in linear light (After Effects "
     "1.0 gamma blending), as the app does"},
    {"mask", "exact", "exact",
     "hard edges: a Fusion BitmapMask on the target (alpha or luma, invert), an After Effects track matte "
     "on the layer below"},
    {"clipPath", "exact", "exact", "a shape made as the mask; its corners and curves are the shape's own"},
    {"feather", "exact", "approximate",
     "the mask shape's soft edge, a visible 10-90 % ramp in px: Resolve blurs the mask shape before the "
     "matte (exact); After Effects blurs the matte layer with a Gaussian Blur (blurriness 3.55 per px of "
     "sigma), which is approximate"},
    {"filter", "per function", "per function", "a list of the functions above; each reports its own status"},
}};

Json fidelity_json(std::string_view resolve, std::string_view after_effects, std::string_view note) {
  Json answer = Json::object();
  answer["resolve"] = std::string(resolve);
  answer["afterEffects"] = std::string(after_effects);
  answer["note"] = std::string(note);
  return answer;
}

}  // namespace

Json effect_fidelity(std::string_view name) {
  for (const FidelityRecord& record : kKelveTable) {
    if (record.key == name) return fidelity_json(record.resolve, record.after_effects, record.note);
  }
  return fidelity_json("unsupported", "unsupported", "not an effect this build knows");
}

}  // namespace lt::units
