#include "lt/units/text_keys/style_matching.hpp"

#include <array>
#include <cstdlib>
#include <utility>

#include "lt/units/text_helpers.hpp"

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

struct WeightKeyword {
  std::string_view keyword;
  std::uint16_t weight;
};

// First match wins: "extrabold" must be tested before "bold", "semibold" before "bold".
constexpr std::array<WeightKeyword, 13> kWeightKeywords{{
    {"extralight", 200},
    {"ultralight", 200},
    {"extrabold", 800},
    {"ultrabold", 800},
    {"semibold", 600},
    {"demibold", 600},
    {"thin", 100},
    {"hairline", 100},
    {"light", 300},
    {"medium", 500},
    {"black", 900},
    {"heavy", 900},
    {"bold", 700},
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

std::uint16_t weight_from_style_name(std::string_view name) {
  const std::string normalised = normalised_style_name(name);
  for (const WeightKeyword& row : kWeightKeywords) {
    if (normalised.find(row.keyword) != std::string::npos) return row.weight;
  }
  return 400;
}

bool style_name_is_slanted(std::string_view name) {
  const std::string lowered = ascii_lower(name);
  return lowered.find("italic") != std::string::npos || lowered.find("oblique") != std::string::npos;
}

std::optional<InstalledStyle> pick_installed_style(std::span<const InstalledStyle> styles, std::uint16_t weight,
                                                   bool italic, std::int8_t width) {
  const InstalledStyle* best = nullptr;
  for (const InstalledStyle& style : styles) {
    if (style.italic != italic) continue;
    if (best == nullptr || compare_style_candidates(width, weight, style, *best) < 0) best = &style;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::int8_t stretch_class_of_face(std::string_view name) { return stretch_from_style_name(name); }

std::strong_ordering compare_font_faces(std::int8_t wanted_stretch, std::uint16_t wanted_weight, const FontFace& a,
                                        const FontFace& b) {
  return compare_style_candidates(wanted_stretch, wanted_weight,
                                  InstalledStyle{std::string(a.name), 1, a.weight, false},
                                  InstalledStyle{std::string(b.name), 1, b.weight, false});
}

}  // namespace lt::units
