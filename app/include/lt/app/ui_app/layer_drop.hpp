#pragma once
// Dropping one layer onto another in the layers list (and the layer.drop command): "above" or "below"
// restacks the dragged layer's track next to the target's; anything else parents it to the target.
//
//   tracks (bottom to top) A B C D, drag A "above" C  →  B C A D
//
// Edge cases: only the exact texts "above" and "below" restack; audio and locked tracks take no part;
// a layer sharing its track cannot be restacked alone; parenting refuses loops.
#include <string_view>

#include "lt/app/ui_app/app.hpp"

namespace lt::app {

enum class DropPosition { above, below, parent };

// The drop rules; none when the drop is allowed, else the sentence that refuses it.
[[nodiscard]] std::optional<std::string> check_layer_drop(const App& app, std::size_t dragged, std::size_t target,
                                                          DropPosition position);
// Gives whether the project changed; writes `reply`.
bool drop_layer(App& app, std::string_view layer, std::string_view target, std::string_view position);

}  // namespace lt::app
