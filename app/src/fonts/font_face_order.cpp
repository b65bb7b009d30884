#include "lt/app/fonts/font_face_order.hpp"

#include <array>
#include <initializer_list>

namespace lt::app {
namespace {

bool contains_any(std::string_view name, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (name.find(word) != std::string_view::npos) return true;
  }
  return false;
}

int weight_class(std::string_view name) {
  if (name == "normal" || name == "regular") return 0;
  // First match wins, so "semibold" is a semi face, not a bold one.
  struct WeightWords {
    std::string_view first;
    std::string_view second;  // empty: none
  };
  constexpr std::array<WeightWords, 5> kClasses{
      {{"light", ""}, {"medium", ""}, {"semi", ""}, {"bold", ""}, {"black", "heavy"}}};
  for (std::size_t i = 0; i < kClasses.size(); ++i) {
    const auto& words = kClasses[i];
    if (contains_any(name, {words.first}) || (!words.second.empty() && contains_any(name, {words.second}))) {
      return static_cast<int>(i) + 1;
    }
  }
  return 6;
}

}  // namespace

FontFaceSortKey font_face_sort_key(std::string_view style_name) {
  const int slant = contains_any(style_name, {"italic", "oblique"}) ? 1 : 0;
  return {slant, weight_class(style_name), std::string(style_name)};
}

}  // namespace lt::app
