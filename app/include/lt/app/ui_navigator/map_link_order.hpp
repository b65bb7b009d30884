#pragma once
// The orders of the navigator map's links: a composition's nested compositions, the compositions
// that use it, and the parents met on the walk up the map. Each is a "goes before" test for a stable
// sort, so links that compare equal keep their order. Names compare byte by byte.
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace lt::app::navigator {

struct MapNode {
  std::string name;
};

struct MapLink {
  std::size_t parent = 0;  // indices into the map's nodes
  std::size_t child = 0;
  std::vector<float> starts;  // start frame of each of the child's instances in the parent
};

// By the earliest start among the link's instances (starts that are not numbers ignored; a link
// without one counts as the largest float), then by the child's name.
[[nodiscard]] bool child_link_order(const MapLink& a, const MapLink& b, std::span<const MapNode> nodes);
// By the parent's name.
[[nodiscard]] bool parent_link_order(const MapLink& a, const MapLink& b, std::span<const MapNode> nodes);
// Links whose parent is in `chosen` first; otherwise the order stays.
[[nodiscard]] bool upward_parent_order(const MapLink& a, const MapLink& b, const std::set<std::size_t>& chosen);

}  // namespace lt::app::navigator
