// Depth-first walk of a flattened timeline at a list of times.
#include "lt/engine/frame/scene_time_walk.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/number_conversions.hpp"
#include "frame/thread_buffer.hpp"

namespace lt::engine {
namespace {

// Row count must fit the signed 32-bit result, and the rows the per-thread size limit.
constexpr std::size_t kMaxRows = static_cast<std::size_t>(
    std::min<std::uint64_t>(std::numeric_limits<std::int32_t>::max(), detail::kMaxBufferElements / kSceneRowWords));

struct SceneItem {
  double start, duration, offset;
  std::uint32_t flags;
};

std::uint32_t item_flags(double v) {
  if (std::isnan(v) || v <= 0) return 0;
  if (v >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

class Walker {
 public:
  Walker(std::vector<SceneItem> items, std::vector<std::vector<std::uint32_t>> lists, SceneWalk& out)
      : items_(std::move(items)), lists_(std::move(lists)), out_(out) {}

  // Appends the rows of one time; false when the row limit is passed.
  bool walk(double time) {
    const std::size_t first = out_.rows.size() / kSceneRowWords;
    struct Pending {
      std::size_t list;
      std::size_t next;
      double time;
      double parent_row;
    };
    std::vector<Pending> stack{{0, 0, time, -1.0}};
    while (!stack.empty()) {
      Pending& top = stack.back();
      if (top.next == lists_[top.list].size()) {
        stack.pop_back();
        continue;
      }
      const std::uint32_t b = lists_[top.list][top.next++];
      const SceneItem& item = items_[b];
      const double t = top.time;
      if ((item.flags & kSceneItemDisabled) != 0) continue;
      if (!(item.start <= t && t < item.start + item.duration)) continue;
      const double local = t - item.start + std::floor(item.offset + 0.5);
      const std::size_t row = out_.rows.size() / kSceneRowWords;
      if (row >= kMaxRows) return false;
      out_.rows.insert(out_.rows.end(), {static_cast<double>(b), top.parent_row, local, static_cast<double>(item.flags)});
      if ((item.flags & kSceneItemGroup) != 0) {
        stack.push_back({static_cast<std::size_t>(b) + 1, 0, local, static_cast<double>(row - first)});
      }
    }
    return true;
  }

 private:
  std::vector<SceneItem> items_;
  std::vector<std::vector<std::uint32_t>> lists_;
  SceneWalk& out_;
};

}  // namespace

bool walk_scene_tables(std::span<const double> items, std::uint64_t n, double start, std::uint64_t m, double step,
                       SceneWalk& out) {
  if (n > items.size() / kSceneItemWords || m == 0 || m > detail::kMaxBufferElements / 2) return false;
  std::vector<SceneItem> parsed;
  std::vector<std::vector<std::uint32_t>> lists(static_cast<std::size_t>(n) + 1);
  parsed.reserve(static_cast<std::size_t>(n));
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::span<const double> w = items.subspan(static_cast<std::size_t>(i) * kSceneItemWords, kSceneItemWords);
    parsed.push_back({w[2], w[3], w[4], item_flags(w[5])});
    const std::int32_t parent = detail::saturating_i32(w[0]);
    if (parent < 0) {
      lists[0].push_back(static_cast<std::uint32_t>(i));
    } else if (static_cast<std::uint64_t>(parent) < i) {
      lists[static_cast<std::size_t>(parent) + 1].push_back(static_cast<std::uint32_t>(i));
    } else {
      return false;
    }
  }
  SceneWalk walk;
  Walker walker(std::move(parsed), std::move(lists), walk);
  for (std::uint64_t k = 0; k < m; ++k) {
    const auto first = static_cast<std::uint32_t>(walk.rows.size() / kSceneRowWords);
    if (!walker.walk(static_cast<double>(k) * step + start)) return false;
    const auto count = static_cast<std::uint32_t>(walk.rows.size() / kSceneRowWords) - first;
    walk.spans.insert(walk.spans.end(), {first, count});
  }
  out = std::move(walk);
  return true;
}

namespace {

struct WalkBuffers {
  std::vector<double> items;
  SceneWalk output;
};

WalkBuffers& walk_buffers() {
  static thread_local WalkBuffers buffers;
  return buffers;
}

}  // namespace

double* eval_input_buffer(std::uint64_t n) { return detail::size_thread_buffer(walk_buffers().items, n); }

std::int32_t walk_scene_times(std::uint64_t n, double start, std::uint64_t m, double step) {
  WalkBuffers& b = walk_buffers();
  if (!walk_scene_tables(b.items, n, start, m, step, b.output)) return -1;
  return static_cast<std::int32_t>(b.output.rows.size() / kSceneRowWords);
}

std::int32_t walk_scene_at(std::uint64_t n, double time) { return walk_scene_times(n, time, 1, 1); }

std::uint64_t eval_output_len() { return walk_buffers().output.rows.size(); }
const double* eval_output_ptr() { return detail::output_address(walk_buffers().output.rows); }
std::uint64_t eval_spans_len() { return walk_buffers().output.spans.size(); }
const std::uint32_t* eval_spans_ptr() { return detail::output_address(walk_buffers().output.spans); }

}  // namespace lt::engine
