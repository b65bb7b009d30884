#include "lt/units/motion_keys/closest_name.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "lt/units/text_helpers.hpp"

namespace lt::units {

std::size_t edit_distance(std::string_view a, std::string_view b) {
  const std::u32string left = utf8_code_points(a);
  const std::u32string right = utf8_code_points(b);
  std::vector<std::size_t> previous(right.size() + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  std::vector<std::size_t> current(right.size() + 1);
  for (std::size_t i = 1; i <= left.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 0; j < right.size(); ++j) {
      const std::size_t substitution = previous[j] + (left[i - 1] == right[j] ? 0 : 1);
      current[j + 1] = std::min({previous[j + 1] + 1, current[j] + 1, substitution});
    }
    std::swap(previous, current);
  }
  return previous[right.size()];
}

std::optional<std::string_view> closest_name(std::string_view text, std::span<const std::string_view> candidates) {
  if (candidates.empty()) return std::nullopt;
  const std::string lowered = ascii_lower(text);
  std::string_view best = candidates.front();
  std::size_t best_distance = edit_distance(lowered, ascii_lower(best));
  for (const std::string_view candidate : candidates.subspan(1)) {
    const std::size_t distance = edit_distance(lowered, ascii_lower(candidate));
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  const std::size_t limit = std::max<std::size_t>(2, best.size() / 3);
  if (best_distance > limit) return std::nullopt;
  return best;
}

}  // namespace lt::units
