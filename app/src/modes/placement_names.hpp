#pragma once
// The nine placement parameters the document report and the id migration check read, in order.
#include <array>
#include <string_view>

namespace lt::app {

inline constexpr std::array<std::string_view, 9> kPlacementNames = {
    "center", "centerX", "centerY", "size", "scaleX", "scaleY", "angle", "anchor", "blend"};

}  // namespace lt::app
