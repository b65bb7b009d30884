#pragma once
// Fixed expression texts of the Custom tools that rebuild effects Fusion has no tool for. The node's
// values reach them only through the tool's number inputs (n1, n2, ...).
#include <string>
#include <vector>

namespace lt::fusion {

struct VignetteExpressions {
  std::string radius_x;        // Setup1
  std::string radius_y;        // Setup2
  std::string softness_floor;  // Setup3
  std::string distance;        // Intermediate1
  std::string falloff;         // multiplies each colour channel
};
[[nodiscard]] VignetteExpressions vignette_expressions();

// Posterize: Setup1-2, Intermediate1-6, red, green, blue (eleven texts).
[[nodiscard]] std::vector<std::string> write_posterize_expressions();
// Levels: Setup1-4, Intermediate1-6, red, green, blue (thirteen texts).
[[nodiscard]] std::vector<std::string> write_levels_expressions();
// Hue, saturation and lightness: Setup1-4, Intermediate1-7, red, green, blue, alpha (fifteen texts).
[[nodiscard]] std::vector<std::string> write_hsl_expressions();

// The displace map's red, green, blue and alpha: the x noise, the y noise, 0.5, 1.
[[nodiscard]] std::vector<std::string> write_displace_map_expressions();

// The sharpen Custom tool's expression of one channel letter ('r', 'g' or 'b').
[[nodiscard]] std::string sharpen_channel_expression(char channel);

}  // namespace lt::fusion
