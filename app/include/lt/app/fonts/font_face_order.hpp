#pragma once
// The order in which a font family's style names are shown where a text's face is chosen: upright
// faces first, then by a weight class read from the name, then by the name itself (all tests
// case-sensitive, on the name as it is).
#include <string>
#include <string_view>
#include <tuple>

namespace lt::app {

// (slant: 1 for "italic" or "oblique", else 0; weight class 0 "normal"/"regular" exactly, 1 light,
// 2 medium, 3 semi, 4 bold, 5 black or heavy, 6 anything else; the name).
using FontFaceSortKey = std::tuple<int, int, std::string>;
[[nodiscard]] FontFaceSortKey font_face_sort_key(std::string_view style_name);

}  // namespace lt::app
