#include "lt/app/fonts/font_name_search.hpp"

#include <algorithm>
#include <utility>

#include "font_file_reading.hpp"
#include "lt/engine/text/utf8_text.hpp"

namespace lt::app {
namespace {

std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) {
    const auto cp = engine::decode_code_point(text, at);
    out.push_back(cp ? cp->value : static_cast<unsigned char>(text[at]));
    at += cp ? cp->byte_length : 1;
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

}  // namespace

std::size_t font_name_distance(std::string_view a, std::string_view b) {
  const auto x = code_points(detail::unicode_lower(a));
  const auto y = code_points(detail::unicode_lower(b));
  std::vector<std::size_t> row(y.size() + 1);
  for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::vector<std::string> nearest_families(const FontFamilies& families, std::string_view name) {
  const std::string query = detail::unicode_lower(trimmed(name));
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const auto& [family, faces] : families) {
    const std::string lower = detail::unicode_lower(family);
    const bool contains = lower.find(query) != std::string::npos || query.find(lower) != std::string::npos;
    ranked.emplace_back(contains ? 0 : font_name_distance(query, lower), family);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> names;
  for (std::size_t i = 0; i < ranked.size() && i < 5; ++i) names.push_back(std::move(ranked[i].second));
  return names;
}

}  // namespace lt::app
