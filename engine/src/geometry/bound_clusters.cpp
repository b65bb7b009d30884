// A sweep over the boxes along one axis: only boxes whose span along the sweep still reaches the
// current one are compared. The sweep runs along the axis where the boxes overlap least (lines of text
// run along x; stripes stacked vertically along y), so the active list stays short.
#include "geometry/bound_clusters.hpp"

#include <algorithm>
#include <numeric>

namespace lt::engine::detail {
namespace {

class DisjointSets {
 public:
  explicit DisjointSets(std::size_t n) : parent_(n), size_(n, 1) { std::iota(parent_.begin(), parent_.end(), 0); }

  std::size_t find(std::size_t i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }

  void unite(std::size_t a, std::size_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return;
    if (size_[a] < size_[b]) std::swap(a, b);
    parent_[b] = a;
    size_[a] += size_[b];
  }

 private:
  std::vector<std::size_t> parent_;
  std::vector<std::size_t> size_;
};

struct Interval {
  std::int64_t lo, hi;
};

Interval along(const RingBounds& b, bool vertical) {
  return vertical ? Interval{b.min_y, b.max_y} : Interval{b.min_x, b.max_x};
}
Interval across(const RingBounds& b, bool vertical) {
  return vertical ? Interval{b.min_x, b.max_x} : Interval{b.min_y, b.max_y};
}

// How much the boxes' spans along one axis pile up: their summed length over the length they cover.
double overlap_density(std::span<const RingBounds> bounds, bool vertical) {
  std::int64_t lo = along(bounds.front(), vertical).lo, hi = along(bounds.front(), vertical).hi;
  double summed = 0;
  for (const RingBounds& b : bounds) {
    const Interval span = along(b, vertical);
    lo = std::min(lo, span.lo);
    hi = std::max(hi, span.hi);
    summed += static_cast<double>(span.hi - span.lo) + 1;
  }
  return summed / (static_cast<double>(hi - lo) + 1);
}

}  // namespace

std::vector<std::vector<std::size_t>> touching_bound_clusters(std::span<const RingBounds> bounds) {
  if (bounds.empty()) return {};
  const bool vertical = overlap_density(bounds, true) < overlap_density(bounds, false);
  std::vector<std::size_t> order(bounds.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return along(bounds[a], vertical).lo < along(bounds[b], vertical).lo;
  });

  DisjointSets sets(bounds.size());
  std::vector<std::size_t> active;
  for (const std::size_t i : order) {
    const Interval sweep = along(bounds[i], vertical), side = across(bounds[i], vertical);
    std::erase_if(active, [&](std::size_t a) { return along(bounds[a], vertical).hi < sweep.lo; });
    for (const std::size_t a : active) {
      const Interval other = across(bounds[a], vertical);
      if (other.lo <= side.hi && side.lo <= other.hi) sets.unite(a, i);
    }
    active.push_back(i);
  }

  std::vector<std::vector<std::size_t>> clusters;
  std::vector<std::size_t> cluster_of_root(bounds.size(), bounds.size());
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    std::size_t& cluster = cluster_of_root[sets.find(i)];
    if (cluster == bounds.size()) {
      cluster = clusters.size();
      clusters.emplace_back();
    }
    clusters[cluster].push_back(i);
  }
  return clusters;
}

}  // namespace lt::engine::detail
