// Tessellation of the shapes the canvas draws every frame, and planning a frame's tape.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "lt/engine/frame/tape.hpp"
#include "lt/engine/geometry/tessellation_entry_points.hpp"

namespace {

// A closed zig-zag of n points on a noisy circle: every chord crosses hundreds of others (about a
// quarter of a million crossings for 1000 points), the worst case for the fill.
std::vector<float> self_intersecting_path(int n) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(0.3f, 1.0f);
  std::vector<float> words;
  for (int i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;  // golden angle: consecutive points jump across
    const float r = 500.0f * noise(random);
    words.insert(words.end(), {i == 0 ? 0.0f : 1.0f, r * std::cos(a), r * std::sin(a)});
  }
  words.push_back(4.0f);
  return words;
}

// A Lissajous figure of n points: a smooth path that loops over itself a few dozen times.
std::vector<float> looping_path(int n) {
  std::vector<float> words;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n) * 6.2831855f;
    words.insert(words.end(), {i == 0 ? 0.0f : 1.0f, 400.0f * std::sin(5.0f * t), 300.0f * std::sin(4.0f * t + 0.5f)});
  }
  words.push_back(4.0f);
  return words;
}

void load_path(const std::vector<float>& words) {
  std::memcpy(lt::engine::path_input_buffer(words.size()), words.data(), words.size() * sizeof(float));
}

void BM_FillSelfIntersecting(benchmark::State& state) {
  load_path(self_intersecting_path(static_cast<int>(state.range(0))));
  std::int32_t indices = 0;
  for (auto _ : state) benchmark::DoNotOptimize(indices = lt::engine::fill_path_buffer(0.25f, 0));
  state.counters["triangles"] = indices / 3;
}
BENCHMARK(BM_FillSelfIntersecting)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FillLooping(benchmark::State& state) {
  load_path(looping_path(static_cast<int>(state.range(0))));
  for (auto _ : state)
    benchmark::DoNotOptimize(lt::engine::fill_path_buffer(0.25f, static_cast<std::int32_t>(state.range(1))));
}
BENCHMARK(BM_FillLooping)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

void BM_StrokeSelfIntersecting(benchmark::State& state) {
  load_path(self_intersecting_path(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(lt::engine::stroke_path_buffer(3.0f, 0.25f, 1, 1));
}
BENCHMARK(BM_StrokeSelfIntersecting)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DashSelfIntersecting(benchmark::State& state) {
  load_path(self_intersecting_path(static_cast<int>(state.range(0))));
  const float pattern[] = {12.0f, 6.0f, 2.0f, 6.0f};
  std::memcpy(lt::engine::dash_input_buffer(4), pattern, sizeof pattern);
  std::int32_t indices = 0;
  for (auto _ : state) benchmark::DoNotOptimize(indices = lt::engine::dash_stroke_path_buffer(3.0f, 0.25f, 0, 1, 0, 0));
  state.counters["triangles"] = indices / 3;
}
BENCHMARK(BM_DashSelfIntersecting)->Arg(1000)->Unit(benchmark::kMillisecond);

// 500 objects: leaves, a few groups, blends, effects and masks, as a busy composition has.
void BM_PlanFrame(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  float* items = lt::engine::plan_items_buffer(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    const bool group = i % 50 == 0;
    const float parent = group ? -1.0f : static_cast<float>(i / 50 * 50);
    float flags = 0;
    if (i % 7 == 0) flags += lt::engine::kPlanItemHasEffects;
    const bool mask = i % 50 == 1;
    if (mask) flags = lt::engine::kPlanItemIsMask;
    const float row[8] = {parent, static_cast<float>(i), flags, i % 3 == 0 ? 0.5f : 1.0f, i % 11 == 0 ? 3.0f : 0.0f,
                          0.0f,   mask ? 4.0f : 0.0f,    0.0f};
    std::memcpy(items + i * 8, row, sizeof row);
  }
  float* floats = lt::engine::plan_floats_buffer(4);
  for (int k = 0; k < 4; ++k) floats[k] = static_cast<float>(k * 10 + 3);
  for (auto _ : state) benchmark::DoNotOptimize(lt::engine::plan_frame(n));
}
BENCHMARK(BM_PlanFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

// n square frames with square holes in ten long rows: separate shapes, resolved shape by shape, so the
// cost does not grow with the length of a row.
void BM_FillSeparateShapesWithHoles(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const int columns = n / 10;
  std::vector<float> words;
  const auto square = [&](float x, float y, float size, bool clockwise) {
    const float far = clockwise ? 0.0f : size, near = clockwise ? size : 0.0f;
    words.insert(words.end(), {0, x, y, 1, x + far, y + near, 1, x + size, y + size, 1, x + near, y + far, 4});
  };
  for (int i = 0; i < n; ++i) {
    const auto x = static_cast<float>(i % columns) * 12.0f, y = static_cast<float>(i / columns) * 12.0f;
    square(x, y, 10, false);
    square(x + 3, y + 3, 4, true);
  }
  load_path(words);
  for (auto _ : state) benchmark::DoNotOptimize(lt::engine::fill_path_buffer(0.25f, 0));
  state.SetComplexityN(n);
}
BENCHMARK(BM_FillSeparateShapesWithHoles)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// n items in one scope with n / 10 masks of 10 targets each: items find their masks without scanning all.
void BM_PlanFrameManyMasks(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::size_t masks = n / 10;
  float* items = lt::engine::plan_items_buffer((n + masks) * 8);
  float* floats = lt::engine::plan_floats_buffer(masks * 10);
  for (std::size_t m = 0; m < masks; ++m) {
    const float row[8] = {-1, 0, static_cast<float>(lt::engine::kPlanItemIsMask), 1, 0, static_cast<float>(m * 10),
                          10, 0};
    std::memcpy(items + m * 8, row, sizeof row);
    for (std::size_t k = 0; k < 10; ++k) floats[m * 10 + k] = static_cast<float>(m * 10 + k);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const float row[8] = {-1, static_cast<float>(i), 0, 1, 0, 0, 0, 0};
    std::memcpy(items + (masks + i) * 8, row, sizeof row);
  }
  for (auto _ : state) benchmark::DoNotOptimize(lt::engine::plan_frame(n + masks));
  state.SetComplexityN(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_PlanFrameManyMasks)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
