// Ear clipping with hole bridging, local intersection cures and polygon splitting as fallbacks,
// so that slightly degenerate rings still triangulate.
#include "geometry/ear_clipping.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace lt::engine::detail {
namespace {

struct Node {
  std::uint32_t i;
  double x, y;
  Node* prev = nullptr;
  Node* next = nullptr;
  bool steiner = false;
};

class EarClipper {
 public:
  EarClipper(std::uint32_t base, std::vector<std::uint32_t>& out) : base_(base), out_(out) {}

  void run(std::span<const PathPoint> points, std::span<const std::size_t> hole_starts) {
    const std::size_t outer_end = hole_starts.empty() ? points.size() : hole_starts[0];
    Node* outer = linked_list(points, 0, outer_end, true);
    if (outer == nullptr || outer->next == outer->prev) return;
    if (!hole_starts.empty()) outer = eliminate_holes(points, hole_starts, outer);
    earcut_linked(outer, 0);
  }

 private:
  static double area(const Node* p, const Node* q, const Node* r) {
    return (q->y - p->y) * (r->x - q->x) - (q->x - p->x) * (r->y - q->y);
  }
  static bool equals(const Node* a, const Node* b) { return a->x == b->x && a->y == b->y; }
  static int sign(double v) { return (v > 0) - (v < 0); }
  static bool on_segment(const Node* p, const Node* q, const Node* r) {
    return q->x <= std::max(p->x, r->x) && q->x >= std::min(p->x, r->x) && q->y <= std::max(p->y, r->y) &&
           q->y >= std::min(p->y, r->y);
  }
  static bool intersects(const Node* p1, const Node* q1, const Node* p2, const Node* q2) {
    const int o1 = sign(area(p1, q1, p2)), o2 = sign(area(p1, q1, q2));
    const int o3 = sign(area(p2, q2, p1)), o4 = sign(area(p2, q2, q1));
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && on_segment(p1, p2, q1)) return true;
    if (o2 == 0 && on_segment(p1, q2, q1)) return true;
    if (o3 == 0 && on_segment(p2, p1, q2)) return true;
    if (o4 == 0 && on_segment(p2, q1, q2)) return true;
    return false;
  }
  static bool point_in_triangle(double ax, double ay, double bx, double by, double cx, double cy, double px,
                                double py) {
    return (cx - px) * (ay - py) >= (ax - px) * (cy - py) && (ax - px) * (by - py) >= (bx - px) * (ay - py) &&
           (bx - px) * (cy - py) >= (cx - px) * (by - py);
  }
  static bool locally_inside(const Node* a, const Node* b) {
    return area(a->prev, a, a->next) < 0 ? area(a, b, a->next) >= 0 && area(a, a->prev, b) >= 0
                                         : area(a, b, a->prev) < 0 || area(a, a->next, b) < 0;
  }
  static bool middle_inside(const Node* a, const Node* b) {
    const Node* p = a;
    bool inside = false;
    const double px = (a->x + b->x) / 2, py = (a->y + b->y) / 2;
    do {
      if (((p->y > py) != (p->next->y > py)) && p->next->y != p->y &&
          (px < (p->next->x - p->x) * (py - p->y) / (p->next->y - p->y) + p->x)) {
        inside = !inside;
      }
      p = p->next;
    } while (p != a);
    return inside;
  }
  static bool intersects_polygon(const Node* a, const Node* b) {
    const Node* p = a;
    do {
      if (p->i != a->i && p->next->i != a->i && p->i != b->i && p->next->i != b->i && intersects(p, p->next, a, b)) {
        return true;
      }
      p = p->next;
    } while (p != a);
    return false;
  }
  static bool is_valid_diagonal(const Node* a, const Node* b) {
    return a->next->i != b->i && a->prev->i != b->i && !intersects_polygon(a, b) &&
           ((locally_inside(a, b) && locally_inside(b, a) && middle_inside(a, b) &&
             (area(a->prev, a, b->prev) != 0 || area(a, b->prev, b) != 0)) ||
            (equals(a, b) && area(a->prev, a, a->next) > 0 && area(b->prev, b, b->next) > 0));
  }
  static void remove_node(Node* p) {
    p->next->prev = p->prev;
    p->prev->next = p->next;
  }

  Node* insert_node(std::uint32_t i, PathPoint pt, Node* last) {
    nodes_.push_back(Node{i, pt.x, pt.y});
    Node* p = &nodes_.back();
    if (last == nullptr) {
      p->prev = p;
      p->next = p;
    } else {
      p->next = last->next;
      p->prev = last;
      last->next->prev = p;
      last->next = p;
    }
    return p;
  }

  Node* linked_list(std::span<const PathPoint> pts, std::size_t start, std::size_t end, bool clockwise) {
    double sum = 0;
    for (std::size_t i = start, j = end - 1; i < end; j = i++) sum += (pts[j].x - pts[i].x) * (pts[i].y + pts[j].y);
    Node* last = nullptr;
    if (clockwise == (sum > 0)) {
      for (std::size_t i = start; i < end; ++i) last = insert_node(static_cast<std::uint32_t>(i), pts[i], last);
    } else {
      for (std::size_t i = end; i-- > start;) last = insert_node(static_cast<std::uint32_t>(i), pts[i], last);
    }
    if (last != nullptr && equals(last, last->next)) {
      remove_node(last);
      last = last->next;
    }
    return last;
  }

  static Node* filter_points(Node* start, Node* end = nullptr) {
    if (start == nullptr) return start;
    if (end == nullptr) end = start;
    Node* p = start;
    bool again;
    do {
      again = false;
      if (!p->steiner && (equals(p, p->next) || area(p->prev, p, p->next) == 0)) {
        remove_node(p);
        p = end = p->prev;
        if (p == p->next) break;
        again = true;
      } else {
        p = p->next;
      }
    } while (again || p != end);
    return end;
  }

  static bool is_ear(const Node* ear) {
    const Node *a = ear->prev, *b = ear, *c = ear->next;
    if (area(a, b, c) >= 0) return false;
    for (const Node* p = ear->next->next; p != ear->prev; p = p->next) {
      if (point_in_triangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) && area(p->prev, p, p->next) >= 0) {
        return false;
      }
    }
    return true;
  }

  void emit(const Node* a, const Node* b, const Node* c) {
    out_.insert(out_.end(), {base_ + a->i, base_ + b->i, base_ + c->i});
  }

  void earcut_linked(Node* ear, int pass) {
    if (ear == nullptr) return;
    Node* stop = ear;
    while (ear->prev != ear->next) {
      Node* prev = ear->prev;
      Node* next = ear->next;
      if (is_ear(ear)) {
        emit(prev, ear, next);
        remove_node(ear);
        ear = next->next;
        stop = next->next;
        continue;
      }
      ear = next;
      if (ear == stop) {
        if (pass == 0) {
          earcut_linked(filter_points(ear), 1);
        } else if (pass == 1) {
          earcut_linked(cure_local_intersections(filter_points(ear)), 2);
        } else {
          split_earcut(ear);
        }
        break;
      }
    }
  }

  Node* cure_local_intersections(Node* start) {
    Node* p = start;
    do {
      Node* a = p->prev;
      Node* b = p->next->next;
      if (!equals(a, b) && intersects(a, p, p->next, b) && locally_inside(a, b) && locally_inside(b, a)) {
        emit(a, p, b);
        remove_node(p);
        remove_node(p->next);
        p = start = b;
      }
      p = p->next;
    } while (p != start);
    return filter_points(p);
  }

  void split_earcut(Node* start) {
    Node* a = start;
    do {
      for (Node* b = a->next->next; b != a->prev; b = b->next) {
        if (a->i != b->i && is_valid_diagonal(a, b)) {
          Node* c = split_polygon(a, b);
          a = filter_points(a, a->next);
          c = filter_points(c, c->next);
          earcut_linked(a, 0);
          earcut_linked(c, 0);
          return;
        }
      }
      a = a->next;
    } while (a != start);
  }

  Node* split_polygon(Node* a, Node* b) {
    nodes_.push_back(Node{a->i, a->x, a->y});
    Node* a2 = &nodes_.back();
    nodes_.push_back(Node{b->i, b->x, b->y});
    Node* b2 = &nodes_.back();
    Node* an = a->next;
    Node* bp = b->prev;
    a->next = b;
    b->prev = a;
    a2->next = an;
    an->prev = a2;
    b2->next = a2;
    a2->prev = b2;
    bp->next = b2;
    b2->prev = bp;
    return b2;
  }

  static Node* leftmost(Node* start) {
    Node* p = start;
    Node* best = start;
    do {
      if (p->x < best->x || (p->x == best->x && p->y < best->y)) best = p;
      p = p->next;
    } while (p != start);
    return best;
  }

  Node* eliminate_holes(std::span<const PathPoint> pts, std::span<const std::size_t> hole_starts, Node* outer) {
    std::vector<Node*> queue;
    for (std::size_t h = 0; h < hole_starts.size(); ++h) {
      const std::size_t start = hole_starts[h];
      const std::size_t end = h + 1 < hole_starts.size() ? hole_starts[h + 1] : pts.size();
      if (start >= end) continue;
      Node* list = linked_list(pts, start, end, false);
      if (list == nullptr) continue;
      if (list == list->next) list->steiner = true;
      queue.push_back(leftmost(list));
    }
    std::sort(queue.begin(), queue.end(), [](const Node* a, const Node* b) { return a->x < b->x; });
    for (Node* hole : queue) outer = eliminate_hole(hole, outer);
    return outer;
  }

  Node* eliminate_hole(Node* hole, Node* outer) {
    Node* bridge = find_hole_bridge(hole, outer);
    if (bridge == nullptr) return outer;
    Node* bridge_reverse = split_polygon(bridge, hole);
    filter_points(bridge_reverse, bridge_reverse->next);
    return filter_points(bridge, bridge->next);
  }

  static bool sector_contains_sector(const Node* m, const Node* p) {
    return area(m->prev, m, p->prev) < 0 && area(p->next, m, m->next) < 0;
  }

  static Node* find_hole_bridge(Node* hole, Node* outer) {
    Node* p = outer;
    const double hx = hole->x, hy = hole->y;
    double qx = -std::numeric_limits<double>::infinity();
    Node* m = nullptr;
    do {
      if (hy <= p->y && hy >= p->next->y && p->next->y != p->y) {
        const double x = p->x + (hy - p->y) * (p->next->x - p->x) / (p->next->y - p->y);
        if (x <= hx && x > qx) {
          qx = x;
          m = p->x < p->next->x ? p : p->next;
          if (x == hx) return m;
        }
      }
      p = p->next;
    } while (p != outer);
    if (m == nullptr) return nullptr;
    Node* stop = m;
    const double mx = m->x, my = m->y;
    double tan_min = std::numeric_limits<double>::infinity();
    p = m;
    do {
      if (hx >= p->x && p->x >= mx && hx != p->x &&
          point_in_triangle(hy < my ? hx : qx, hy, mx, my, hy < my ? qx : hx, hy, p->x, p->y)) {
        const double tan = std::abs(hy - p->y) / (hx - p->x);
        if (locally_inside(p, hole) &&
            (tan < tan_min || (tan == tan_min && (p->x > m->x || (p->x == m->x && sector_contains_sector(m, p)))))) {
          m = p;
          tan_min = tan;
        }
      }
      p = p->next;
    } while (p != stop);
    return m;
  }

  std::uint32_t base_;
  std::vector<std::uint32_t>& out_;
  std::deque<Node> nodes_;  // stable addresses while rings are relinked
};

}  // namespace

void triangulate_polygon(std::span<const PathPoint> points, std::span<const std::size_t> hole_starts,
                         std::uint32_t index_base, std::vector<std::uint32_t>& indices) {
  if (points.size() < 3) return;
  EarClipper(index_base, indices).run(points, hole_starts);
}

}  // namespace lt::engine::detail
