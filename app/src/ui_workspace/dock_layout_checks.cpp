#include "lt/app/ui_workspace/dock_layout_checks.hpp"

#include <algorithm>
#include <cmath>

namespace lt::app::dock {
namespace {

struct TreeCheck {
  std::set<std::uint64_t> ids;
  std::array<int, 8> placed{};
  bool ok = true;
};

void check_node(const Node& node, int depth, TreeCheck& check) {
  if (!check.ok) return;
  if (depth > kMaxDockDepth) {
    check.ok = false;
    return;
  }
  if (const auto* group = std::get_if<Group>(&node.value)) {
    check.ok = check.ids.insert(group->id).second && !group->tabs.empty() &&
               std::find(group->tabs.begin(), group->tabs.end(), group->active) != group->tabs.end();
    for (PanelId tab : group->tabs) ++check.placed[static_cast<std::size_t>(tab)];
    return;
  }
  const auto& split = std::get<Split>(node.value);
  check.ok = check.ids.insert(split.id).second && split.a && split.b && std::isfinite(split.ratio) &&
             split.ratio > 0 && split.ratio < 1;
  if (!check.ok) return;
  check_node(*split.a, depth + 1, check);
  check_node(*split.b, depth + 1, check);
}

// Where a panel sits: the root index and the group holding it.
struct Place {
  std::size_t zone = 0;
  Group* group = nullptr;
};

Group* find_group(Node& node, PanelId panel) {
  if (auto* group = std::get_if<Group>(&node.value)) {
    return std::find(group->tabs.begin(), group->tabs.end(), panel) != group->tabs.end() ? group : nullptr;
  }
  auto& split = std::get<Split>(node.value);
  Group* found = split.a ? find_group(*split.a, panel) : nullptr;
  if (found == nullptr && split.b) found = find_group(*split.b, panel);
  return found;
}

std::optional<Place> find_place(State& state, PanelId panel) {
  for (std::size_t zone = 0; zone < state.roots.size(); ++zone) {
    if (!state.roots[zone]) continue;
    if (Group* group = find_group(*state.roots[zone], panel)) return Place{zone, group};
  }
  return std::nullopt;
}

bool holds(const Group& group, PanelId panel) {
  return std::find(group.tabs.begin(), group.tabs.end(), panel) != group.tabs.end();
}

// The deliver panel's return place: below properties, else below layers, else none.
Restore deliver_restore(State& state) {
  Restore restore;
  restore.edge = Edge::below;
  restore.ratio = kDeliverRestoreRatio;
  for (PanelId mate : {PanelId::properties, PanelId::layers}) {
    if (auto place = find_place(state, mate)) {
      restore.zone = place->zone;
      restore.group = place->group->id;
      restore.mate = mate;
      return restore;
    }
  }
  return restore;
}

}  // namespace

bool dock_layout_valid(const State& state) {
  TreeCheck check;
  for (const auto& root : state.roots) {
    if (root) check_node(*root, 0, check);
    if (!check.ok) return false;
  }
  for (const auto& [panel, restore] : state.hidden) ++check.placed[static_cast<std::size_t>(panel)];
  return std::all_of(check.placed.begin(), check.placed.end(), [](int count) { return count == 1; });
}

void migrate_deliver_placement(State& state) {
  if (auto place = find_place(state, PanelId::deliver)) {
    Group& group = *place->group;
    if (!holds(group, PanelId::properties) && !holds(group, PanelId::layers)) return;
    std::erase(group.tabs, PanelId::deliver);
    // The group keeps a properties or layers tab, so it never empties here.
    if (group.active == PanelId::deliver) {
      group.active = holds(group, PanelId::properties) ? PanelId::properties : PanelId::layers;
    }
    state.hidden[PanelId::deliver] = deliver_restore(state);
    return;
  }
  const auto hidden = state.hidden.find(PanelId::deliver);
  if (hidden == state.hidden.end()) return;
  const auto& mate = hidden->second.mate;
  if (mate != PanelId::properties && mate != PanelId::layers) return;
  hidden->second = deliver_restore(state);
}

}  // namespace lt::app::dock
