#include "lt/app/host/helpers/hint_boxes.hpp"

namespace lt::app {

std::optional<HintBox> hint_box_at(size_t first, size_t end, float x, float y,
                                   std::span<const std::vector<HintBox>> boxes_by_item) {
  for (size_t item = first; item < end && item < boxes_by_item.size(); ++item) {
    for (const HintBox& box : boxes_by_item[item]) {
      if (box.x <= x && x <= box.x + box.width && box.y <= y && y <= box.y + box.height) return box;
    }
  }
  return std::nullopt;
}

}  // namespace lt::app
