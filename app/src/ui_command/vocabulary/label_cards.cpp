// Label cards: wrap by characters, then flow the cards into rows.
#include "lt/app/ui_command/label_cards.hpp"

#include <algorithm>

#include "lt/units/unicode_text.hpp"

namespace lt::app {
namespace {

constexpr float kPadding = 24;      // taken off the wrap width; added to a marked card
constexpr float kPlainPadding = 8;  // added to an unmarked card
constexpr float kLineHeight = 18;
constexpr float kCardPadding = 6;  // added to the card height
constexpr float kCardGap = 12;
constexpr float kRowGap = 6;

std::vector<std::string> wrap_by_characters(std::string_view label, float wrap_width, const MeasureText& measure) {
  std::vector<std::string> lines;
  std::string line;
  while (!label.empty()) {
    // A byte that is not UTF-8 stands alone, so no text is lost.
    const std::size_t length = std::max<std::size_t>(units::decode_first_character(label).length, 1);
    const std::string_view character = label.substr(0, length);
    label.remove_prefix(length);
    if (!line.empty() && measure(line + std::string(character), kLabelTextSize) > wrap_width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += character;
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace

LabelCardLayout layout_label_cards(std::span<const std::string> labels, std::span<const bool> marked,
                                   float available_width, const MeasureText& measure) {
  // NaN counts as too narrow too, so no rectangle comes out NaN.
  const float width = available_width >= 1 ? available_width : 1.0F;
  const float wrap_width = std::max(width - kPadding, 1.0F);
  LabelCardLayout layout;
  float x = 0;
  float y = 0;
  float row_height = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    LabelCard card;
    card.label = i;
    card.lines = wrap_by_characters(labels[i], wrap_width, measure);
    float widest = 0;
    for (const std::string& line : card.lines) widest = std::max(widest, measure(line, kLabelTextSize));
    const bool is_marked = i < marked.size() && marked[i];
    card.width = std::min(widest + (is_marked ? kPadding : kPlainPadding), width);
    card.height = kLineHeight * static_cast<float>(card.lines.size()) + kCardPadding;
    if (width < x + card.width && x > 0) {
      y += row_height + kRowGap;
      row_height = 0;
      x = 0;
    }
    card.x = x;
    card.y = y;
    row_height = std::max(row_height, card.height);
    x += card.width + kCardGap;
    layout.cards.push_back(std::move(card));
  }
  layout.total_height = y + row_height;
  return layout;
}

}  // namespace lt::app
