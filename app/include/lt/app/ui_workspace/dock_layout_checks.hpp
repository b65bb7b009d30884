#pragma once
// Judging a dock layout read from the preferences or a snapshot, which the readers take as written.
#include "lt/app/ui_workspace/dock_state.hpp"

namespace lt::app::dock {

// Deepest level a tree may reach below its root; deeper stored trees fall back to the fixed columns.
inline constexpr int kMaxDockDepth = 24;
// The share the deliver panel is given beside its mate when it comes back from hidden.
inline constexpr float kDeliverRestoreRatio = 0.35f;

// True when the layout can be used: every split has both halves and a finite ratio strictly between
// 0 and 1, no tree is deeper than kMaxDockDepth, node numbers are all different, every group has tabs
// that hold its active panel, and each of the eight panels is placed exactly once (in a tree or
// among the hidden panels).
[[nodiscard]] bool dock_layout_valid(const State& state);

// Older layouts kept the deliver panel as a tab beside the properties or layers panel. Such a layout
// has it taken out of its group and hidden, to return below the properties panel (else the layers
// panel, else nowhere in particular) at kDeliverRestoreRatio; a deliver panel already hidden beside
// one of them has its return place renewed the same way. Other layouts are left as they are.
void migrate_deliver_placement(State& state);

}  // namespace lt::app::dock
