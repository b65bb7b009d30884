#include "lt/app/ui_navigator/map_link_order.hpp"

#include <cmath>
#include <limits>

namespace lt::app::navigator {
namespace {

float earliest_start(const MapLink& link) {
  float earliest = std::numeric_limits<float>::max();
  for (float start : link.starts) {
    if (!std::isnan(start) && start < earliest) earliest = start;
  }
  return earliest;
}

}  // namespace

bool child_link_order(const MapLink& a, const MapLink& b, std::span<const MapNode> nodes) {
  const float ea = earliest_start(a);
  const float eb = earliest_start(b);
  if (ea != eb) return ea < eb;
  return nodes[a.child].name < nodes[b.child].name;
}

bool parent_link_order(const MapLink& a, const MapLink& b, std::span<const MapNode> nodes) {
  return nodes[a.parent].name < nodes[b.parent].name;
}

bool upward_parent_order(const MapLink& a, const MapLink& b, const std::set<std::size_t>& chosen) {
  return chosen.contains(a.parent) && !chosen.contains(b.parent);
}

}  // namespace lt::app::navigator
