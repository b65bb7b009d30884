// The stored project format on scenes of 1,000 and 4,000 keyframed clips: each step of a save (store,
// pretty text) and of an open (parse, open). Every step should cost in proportion to the clips; the
// complexity line of each pair says so.
#include <benchmark/benchmark.h>

#include "bench_scenes.hpp"
#include "lt/units/json.hpp"
#include "lt/units/stored/stored_document.hpp"

namespace {

using lt::Json;

void finish(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_StoreDocument(benchmark::State& state) {
  const Json scene = lt::bench::keyframed_scene(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(lt::units::store_document(scene));
  finish(state);
}

void BM_PrettyStoredText(benchmark::State& state) {
  const Json stored = lt::units::store_document(lt::bench::keyframed_scene(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(lt::pretty_json_text(stored));
  state.counters["bytes"] = static_cast<double>(lt::pretty_json_text(stored).size());
  finish(state);
}

void BM_ParseStoredText(benchmark::State& state) {
  const std::string text =
      lt::pretty_json_text(lt::units::store_document(lt::bench::keyframed_scene(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    auto parsed = lt::parse_json(text);
    if (!parsed) {
      state.SkipWithError(parsed.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(parsed);
  }
  finish(state);
}

void BM_OpenStoredDocument(benchmark::State& state) {
  const Json stored = lt::units::store_document(lt::bench::keyframed_scene(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    Json value = stored;  // open takes the parsed value over
    state.ResumeTiming();
    auto opened = lt::units::open_document_value(std::move(value));
    if (!opened) {
      state.SkipWithError(opened.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(opened);
  }
  finish(state);
}

}  // namespace

BENCHMARK(BM_StoreDocument)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PrettyStoredText)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ParseStoredText)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_OpenStoredDocument)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
