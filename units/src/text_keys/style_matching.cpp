#include "lt/units/text_keys/style_matching.hpp"

#include <array>
#include <cstdlib>
#include <utility>

#include "lt/units/design/design_text.hpp"

namespace lt::units {
namespace {

struct StretchKeyword {
  std::string_view keyword;
  std::int8_t step;
};

// The first keyword found decides, so the longer words come before the words they contain.
constexpr std::array<StretchKeyword, 12> kStretchKeywords{{
    {"ultracondensed", -4},
    {"extracondensed", -3},
    {"semicondensed", -1},
    {"condensed", -2},
    {"compressed", -2},
    {"narrow", -2},
    {"semiexpanded", 1},
    {"ultraexpanded", 4},
    {"extraexpanded", 3},
    {"expanded", 2},
    {"extended", 2},
    {"wide", 2},
}};

// Lowered, with spaces, hyphens and underscores removed ("Semi-Condensed" reads "semicondensed").
std::string normalised_style_name(std::string_view name) {
  std::string out;
  for (const char c : ascii_lower(name)) {
    if (c != ' ' && c != '-' && c != '_') out.push_back(c);
  }
  return out;
}

// (tier, distance) of a face weight in the CSS Fonts 4 matching for the wanted weight.
std::pair<int, int> weight_rank(int wanted, int weight) {
  if (wanted >= 400 && wanted <= 500) {
    if (weight >= wanted && weight <= 500) return {0, weight - wanted};
    if (weight < wanted) return {1, wanted - weight};
    return {2, weight - 500};
  }
  if (wanted < 400) {
    if (weight <= wanted) return {0, wanted - weight};
    return {1, weight - wanted};
  }
  if (weight >= wanted) return {0, weight - wanted};
  return {1, wanted - weight};
}

}  // namespace

std::int8_t stretch_from_style_name(std::string_view name) {
  const std::string normalised = normalised_style_name(name);
  for (const StretchKeyword& row : kStretchKeywords) {
    if (normalised.find(row.keyword) != std::string::npos) return row.step;
  }
  return 0;
}

std::strong_ordering compare_style_candidates(std::int8_t wanted_width, std::uint16_t wanted_weight,
                                              const InstalledStyle& a, const InstalledStyle& b) {
  const int width_a = std::abs(wanted_width - stretch_from_style_name(a.name));
  const int width_b = std::abs(wanted_width - stretch_from_style_name(b.name));
  if (const auto order = width_a <=> width_b; order != 0) return order;
  if (const auto order = weight_rank(wanted_weight, a.weight) <=> weight_rank(wanted_weight, b.weight); order != 0) {
    return order;
  }
  return a.name <=> b.name;
}

}  // namespace lt::units
