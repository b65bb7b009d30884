// The command road under load: 10,000 property.set commands given by name with JSON arguments on a
// 200-object project, each parsed, checked, dispatched, recorded as an undo step and re-derived, as the
// developer console and agents send them. The time per command is the road's overhead plus one edit.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_scenes.hpp"
#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/app/ui_command/named_runs.hpp"
#include "lt/units/json.hpp"

namespace {

using lt::Json;

constexpr int kObjects = 200;
constexpr int kCommands = 10'000;

// One iteration is the whole batch of 10,000; the per-command figure is the "per_command" counter.
void BM_TenThousandNamedPropertySets(benchmark::State& state) {
  auto opened = lt::app::open_scene_as_app("", lt::bench::shape_project(kObjects), std::nullopt);
  if (!opened) {
    state.SkipWithError(opened.error().c_str());
    return;
  }
  lt::app::App app = std::move(*opened);
  std::vector<Json> commands;
  commands.reserve(kCommands);
  for (int k = 0; k < kCommands; ++k) {
    // The value alternates per object, so every command changes the document and records a step.
    commands.push_back(
        {{"id", lt::bench::clip_id(k % kObjects)}, {"key", "opacity"}, {"value", (k / kObjects) % 2 ? 0.75 : 0.25}});
  }
  std::int64_t changed = 0;
  for (auto _ : state) {
    for (const Json& args : commands) {
      const lt::app::CommandResult result = lt::app::run_named_command(app, "property.set", args);
      changed += result.changed ? 1 : 0;
    }
  }
  if (changed != static_cast<std::int64_t>(state.iterations()) * kCommands)
    state.SkipWithError("a command did not change");
  state.counters["per_command"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCommands,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TenThousandNamedPropertySets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
