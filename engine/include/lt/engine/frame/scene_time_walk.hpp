#pragma once
// Which items of a nested timeline are active at given times, and at what local time each plays.
//
// Item (8 doubles): parent (negative: top level; else an earlier item's index), unused, start,
// duration (active while start <= t < start + duration), offset (local = t - start + floor(offset + 0.5)),
// flags (bit 0: group, children walk in its local time; bit 2: disabled with all it holds), unused, unused.
// Row (4 doubles): item index, parent row (position of the group's row from the time's first row, or
// -1), local time, flags. Span (2 u32 per time): first row, row count.
#include <cstdint>
#include <span>
#include <vector>

namespace lt::engine {

inline constexpr std::size_t kSceneItemWords = 8;
inline constexpr std::size_t kSceneRowWords = 4;
inline constexpr std::uint32_t kSceneItemGroup = 1u << 0;
inline constexpr std::uint32_t kSceneItemDisabled = 1u << 2;

struct SceneWalk {
  std::vector<double> rows;
  std::vector<std::uint32_t> spans;
};

// Walks n items at m times start, start + step, ... Gives false (out untouched) when the table is
// short, m is 0, an item's parent is itself or a later item, or the walk would exceed 2^31 - 1 rows.
[[nodiscard]] bool walk_scene_tables(std::span<const double> items, std::uint64_t n, double start, std::uint64_t m,
                                     double step, SceneWalk& out);

// ---- Flat entry points on the calling thread's buffers ----
[[nodiscard]] double* eval_input_buffer(std::uint64_t n);
// Total rows, or -1 (outputs kept).
[[nodiscard]] std::int32_t walk_scene_times(std::uint64_t n, double start, std::uint64_t m, double step);
[[nodiscard]] std::int32_t walk_scene_at(std::uint64_t n, double time);
[[nodiscard]] std::uint64_t eval_output_len();
[[nodiscard]] const double* eval_output_ptr();
[[nodiscard]] std::uint64_t eval_spans_len();
[[nodiscard]] const std::uint32_t* eval_spans_ptr();

}  // namespace lt::engine
