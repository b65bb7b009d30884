// Slab trapezoidation of closed rings. Between consecutive vertex heights no edge starts, ends or
// (for resolved rings) crosses another, so the edges keep one left-to-right order and the fill rule
// picks spans between neighbours. A span whose two edges continue into the next slab grows instead of
// starting a new trapezoid, so a shape gives about as many trapezoids as it has vertices.
#include "geometry/trapezoid_fill.hpp"

#include <algorithm>

namespace lt::engine::detail {
namespace {

struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  int winding;            // +1 when the ring runs towards larger y, -1 otherwise

  [[nodiscard]] double x_at(double y) const {
    if (y <= y0) return x0;
    if (y >= y1) return x1;
    return x0 + (x1 - x0) * (y - y0) / (y1 - y0);
  }
};

struct OpenTrapezoid {
  const Edge* left;
  const Edge* right;
  double top;
};

class TrapezoidWriter {
 public:
  TrapezoidWriter(double scale, Mesh& mesh) : scale_(scale), mesh_(mesh) {}

  void write(const OpenTrapezoid& t, double bottom) {
    const double tl = t.left->x_at(t.top), tr = t.right->x_at(t.top);
    const double bl = t.left->x_at(bottom), br = t.right->x_at(bottom);
    if (tl == tr && bl == br) return;
    if (tl == tr) {
      triangle(vertex(tl, t.top), vertex(br, bottom), vertex(bl, bottom));
    } else if (bl == br) {
      triangle(vertex(tl, t.top), vertex(tr, t.top), vertex(bl, bottom));
    } else {
      const std::uint32_t a = vertex(tl, t.top), b = vertex(tr, t.top), c = vertex(br, bottom), d = vertex(bl, bottom);
      triangle(a, b, c);
      triangle(a, c, d);
    }
  }

 private:
  std::uint32_t vertex(double x, double y) {
    mesh_.vertices.insert(mesh_.vertices.end(), {static_cast<float>(x / scale_), static_cast<float>(y / scale_)});
    return static_cast<std::uint32_t>(mesh_.vertex_count() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

  double scale_;
  Mesh& mesh_;
};

}  // namespace

void fill_by_slabs(std::span<const std::vector<PathPoint>> rings, SlabRule rule, double scale, Mesh& mesh) {
  std::vector<Edge> edges;
  std::vector<double> heights;
  for (const auto& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const PathPoint& a = ring[i];
      const PathPoint& b = ring[(i + 1) % ring.size()];
      heights.push_back(a.y);
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
    }
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  TrapezoidWriter writer(scale, mesh);
  std::vector<std::pair<double, const Edge*>> active;  // kept in x order from slab to slab
  std::vector<OpenTrapezoid> open, still_open;
  // For each edge, the open trapezoid it is the left side of (-1 for none): spans find their
  // continuation in constant time even when many shapes sit side by side.
  std::vector<std::int64_t> open_by_left(edges.size(), -1);
  const auto edge_index = [&](const Edge* e) { return static_cast<std::size_t>(e - edges.data()); };
  std::size_t next_edge = 0;
  for (std::size_t h = 0; h + 1 < heights.size(); ++h) {
    const double top = heights[h], bottom = heights[h + 1], middle = (top + bottom) / 2;
    std::erase_if(active, [&](const auto& e) { return e.second->y1 <= top; });
    while (next_edge < edges.size() && edges[next_edge].y0 <= top) active.push_back({0, &edges[next_edge++]});
    for (auto& e : active) e.first = e.second->x_at(middle);
    // Nearly sorted already: insertion sort is linear in the usual case.
    for (std::size_t i = 1; i < active.size(); ++i) {
      for (std::size_t j = i; j > 0 && active[j].first < active[j - 1].first; --j) std::swap(active[j], active[j - 1]);
    }
    still_open.clear();
    int winding = 0;
    for (std::size_t k = 0; k + 1 < active.size(); ++k) {
      winding += active[k].second->winding;
      const bool filled = rule == SlabRule::EvenOdd ? winding % 2 != 0 : winding != 0;
      if (!filled) continue;
      const Edge* left = active[k].second;
      const Edge* right = active[k + 1].second;
      const std::int64_t same = open_by_left[edge_index(left)];
      if (same >= 0 && open[static_cast<std::size_t>(same)].right == right) {
        still_open.push_back(open[static_cast<std::size_t>(same)]);
        open[static_cast<std::size_t>(same)].left = nullptr;  // taken over
      } else {
        still_open.push_back({left, right, top});
      }
    }
    for (const OpenTrapezoid& t : open) {
      if (t.left != nullptr) {
        writer.write(t, top);
        open_by_left[edge_index(t.left)] = -1;
      }
    }
    open.swap(still_open);
    for (std::size_t i = 0; i < open.size(); ++i) open_by_left[edge_index(open[i].left)] = static_cast<std::int64_t>(i);
  }
  if (!heights.empty()) {
    for (const OpenTrapezoid& t : open) writer.write(t, heights.back());
  }
}

}  // namespace lt::engine::detail
