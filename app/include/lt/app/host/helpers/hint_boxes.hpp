#pragma once
// The hover-hint box under the pointer.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lt::app {

struct HintBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  std::string hint;
};

// The first box containing the point (edges included), testing the lists of items [first, end) in order.
[[nodiscard]] std::optional<HintBox> hint_box_at(size_t first, size_t end, float x, float y,
                                                 std::span<const std::vector<HintBox>> boxes_by_item);

}  // namespace lt::app
