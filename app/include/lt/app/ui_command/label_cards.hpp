#pragma once
// Labels laid out as cards flowing left to right in rows inside a width, each label wrapped by
// characters onto as many lines as it needs.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lt::app {

// The width of a text in the regular UI font at the given size.
using MeasureText = std::function<float(std::string_view text, float size)>;

struct LabelCard {
  std::vector<std::string> lines;
  std::size_t label = 0;  // index into the labels
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct LabelCardLayout {
  std::vector<LabelCard> cards;  // one per label, in label order
  float total_height = 0;
};

inline constexpr float kLabelTextSize = 12;

// `marked` holds one flag per label; a label past its end is unmarked. Widths below 1 (and NaN) count as 1.
[[nodiscard]] LabelCardLayout layout_label_cards(std::span<const std::string> labels, std::span<const bool> marked,
                                                 float available_width, const MeasureText& measure);

}  // namespace lt::app
