#pragma once
// The bodies the effect property table's rows write (one per formula).
#include <string>
#include <string_view>

#include "effects/fx_property_table.hpp"

namespace lt::ae::fx_writers {

// A param's value: its driver expression when wired, else its number in the params, else `fallback`.
[[nodiscard]] std::string param_value(const FxNodeContext& ctx, const WiredParams& wired, std::string_view name,
                                      double fallback);

std::string blur_h(const FxNodeContext& c, const WiredParams& w);
std::string blur_v(const FxNodeContext& c, const WiredParams& w);
std::string blur_u(const FxNodeContext& c, const WiredParams& w);
std::string glow_blur(const FxNodeContext& c, const WiredParams& w);
std::string glow_levels_white(const FxNodeContext& c, const WiredParams& w);
std::string glow_levels_gamma(const FxNodeContext& c, const WiredParams& w);
std::string glow_composite(const FxNodeContext& c, const WiredParams& w);
std::string glow_radius(const FxNodeContext& c, const WiredParams& w);
std::string glow_intensity(const FxNodeContext& c, const WiredParams& w);
std::string lens_radius(const FxNodeContext& c, const WiredParams& w);
std::string centre_point(const FxNodeContext& c, const WiredParams& w);
std::string lens_strength(const FxNodeContext& c, const WiredParams& w);
std::string tint_amount(const FxNodeContext& c, const WiredParams& w);
std::string grain_intensity(const FxNodeContext& c, const WiredParams& w);
std::string grain_size(const FxNodeContext& c, const WiredParams& w);
std::string grain_softness(const FxNodeContext& c, const WiredParams& w);
std::string grain_saturation(const FxNodeContext& c, const WiredParams& w);
std::string shadow_colour(const FxNodeContext& c, const WiredParams& w);
std::string shadow_opacity(const FxNodeContext& c, const WiredParams& w);
std::string shadow_direction(const FxNodeContext& c, const WiredParams& w);
std::string shadow_distance(const FxNodeContext& c, const WiredParams& w);
std::string shadow_softness(const FxNodeContext& c, const WiredParams& w);
std::string huesat_hue(const FxNodeContext& c, const WiredParams& w);
std::string huesat_saturation(const FxNodeContext& c, const WiredParams& w);
std::string huesat_lightness(const FxNodeContext& c, const WiredParams& w);
std::string levels_inblack(const FxNodeContext& c, const WiredParams& w);
std::string levels_inwhite(const FxNodeContext& c, const WiredParams& w);
std::string levels_gamma(const FxNodeContext& c, const WiredParams& w);
std::string levels_outblack(const FxNodeContext& c, const WiredParams& w);
std::string levels_outwhite(const FxNodeContext& c, const WiredParams& w);
std::string exposure_gain(const FxNodeContext& c, const WiredParams& w);
std::string dirblur_folded_angle(const FxNodeContext& c, const WiredParams& w);
std::string dirblur_folded_length(const FxNodeContext& c, const WiredParams& w);
std::string dirblur_angle(const FxNodeContext& c, const WiredParams& w);
std::string dirblur_length(const FxNodeContext& c, const WiredParams& w);
std::string sharpen_amount(const FxNodeContext& c, const WiredParams& w);
std::string sharpen_radius(const FxNodeContext& c, const WiredParams& w);
std::string mosaic_h(const FxNodeContext& c, const WiredParams& w);
std::string mosaic_v(const FxNodeContext& c, const WiredParams& w);
std::string zoom_amount(const FxNodeContext& c, const WiredParams& w);
std::string displace_map(const FxNodeContext& c, const WiredParams& w);
std::string displace_turbulent(const FxNodeContext& c, const WiredParams& w);
std::string posterize_levels(const FxNodeContext& c, const WiredParams& w);

}  // namespace lt::ae::fx_writers
