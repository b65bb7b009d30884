#pragma once
// Single-pass searches over plan inputs: visible contours, two key lists' frames, a font's
// named instance, the live links of an object.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "links/param_links.hpp"

namespace lt::ae {

[[nodiscard]] Json visible_items(const Json& list);
[[nodiscard]] std::vector<double> frames_of_two_key_lists(const Json& first, const Json& second);

struct FontInstance {
  std::optional<std::vector<std::pair<std::string, float>>> coordinates;
  std::size_t index = 0;  // the instance's place among the font's named instances
};

[[nodiscard]] const FontInstance* find_font_instance(const std::vector<FontInstance>& instances,
                                                     const std::vector<std::pair<std::string, float>>& wanted);
[[nodiscard]] std::vector<JudgedLink> keep_live_links(std::vector<JudgedLink> links);

}  // namespace lt::ae
