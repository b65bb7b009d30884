#pragma once
// Suggestions for a font family name that matches no installed family.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/fonts/font_lookup.hpp"

namespace lt::app {

// Levenshtein distance over the code points of both texts, lower-cased.
[[nodiscard]] std::size_t font_name_distance(std::string_view a, std::string_view b);
// Up to five family names, nearest first (ties by name); a family containing the query, or contained
// in it, is at distance 0.
[[nodiscard]] std::vector<std::string> nearest_families(const FontFamilies& families, std::string_view name);

}  // namespace lt::app
