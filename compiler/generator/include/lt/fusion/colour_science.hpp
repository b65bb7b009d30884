#pragma once
// Colour vocabulary shared with the Resolve bridge: the timeline's colour target, the tests on its
// colour words, the per-colour conversion writers apply, and the scene-wide conversion for a target.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

enum class ColourScience { Scene709, Display709, Gamma24_709, DwgLinear };

[[nodiscard]] std::optional<ColourScience> classify_timeline_colour(const std::optional<std::string>& science,
                                                                    const std::optional<std::string>& timeline);
[[nodiscard]] const char* colour_science_name(ColourScience science);
// The target named by a payload word, compared byte for byte.
[[nodiscard]] std::optional<ColourScience> colour_science_from_name(std::string_view word);
// True when the text, lower-cased, holds "colormanaged" or "aces".
[[nodiscard]] bool parse_colour_science(const std::optional<std::string>& science);
[[nodiscard]] bool is_rec709_timeline(const std::optional<std::string>& timeline);

// Each channel clamped at 0 (NaN gives 0), then linearised by the inverse Rec.709 transfer on a
// colour-managed science.
[[nodiscard]] std::vector<double> convert_colour_for_science(const std::vector<double>& values,
                                                             const std::optional<std::string>& science);

// Converts every colour array (3 or 4 numbers) under members named *color / *colour, and the key
// values of *color_keyframes / *colour_keyframes, in place.
void convert_scene_space(Json& value, ColourScience science);
void convert_space_colour(Json& colour, ColourScience science);
using ColourMatrix = std::array<std::array<double, 3>, 3>;
using ColourVector = std::array<double, 3>;
[[nodiscard]] ColourMatrix rec709_to_dwg_matrix();
[[nodiscard]] ColourMatrix multiply_colour_matrices(const ColourMatrix& a, const ColourMatrix& b);
[[nodiscard]] ColourVector transform_colour_vector(const ColourMatrix& m, const ColourVector& v);

// The Rec.709 encoding of the Custom-tool expression `value` (written three times, unchanged).
[[nodiscard]] std::string encode_rec709_expression(const std::string& value);
// The Rec.709 encoding of the Custom tool's number input nK (clamped at 0), one text per K, in
// the Custom tool's syntax (if, ^, no spaces).
[[nodiscard]] std::vector<std::string> encode_custom_channels(const std::vector<int>& inputs);
// The four numbers of an ease list [x1, y1, x2, y2]; an item that is not a number reads as 0.
[[nodiscard]] std::array<double, 4> read_ease_numbers(const Json& list);

}  // namespace lt::fusion
