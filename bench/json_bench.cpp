#include <benchmark/benchmark.h>

#include "lt/units/json.hpp"

// Compact text is how stored values are compared; it runs for every level of every save.
static void BM_CompactTextOfScene(benchmark::State& state) {
  lt::Json scene = lt::Json::object();
  for (int i = 0; i < state.range(0); ++i) {
    scene["clips"].push_back({{"id", "clip_" + std::to_string(i)}, {"left", i * 1.5}, {"duration", 90}});
  }
  for (auto _ : state) benchmark::DoNotOptimize(lt::compact_json_text(scene));
}
BENCHMARK(BM_CompactTextOfScene)->Arg(100)->Arg(10000);
