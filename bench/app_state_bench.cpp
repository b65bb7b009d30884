// The editor state under load: opening a project of N objects into a fresh state, and committing
// one-property edit transactions with the post-edit refresh on projects of 100 to 1,000 objects
// (time per commit; the growth between the sizes shows how the refresh scales).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_scenes.hpp"
#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/units/json.hpp"

namespace {

using lt::Json;

void BM_OpenProjectIntoFreshApp(benchmark::State& state) {
  const Json project = lt::bench::shape_project(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto app = lt::app::open_scene_as_app("", project, std::nullopt);
    if (!app) state.SkipWithError(app.error().c_str());
    benchmark::DoNotOptimize(app);
  }
}
BENCHMARK(BM_OpenProjectIntoFreshApp)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CommitOnePropertyTransaction(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  auto opened = lt::app::open_scene_as_app("", lt::bench::shape_project(objects), std::nullopt);
  if (!opened) {
    state.SkipWithError(opened.error().c_str());
    return;
  }
  lt::app::App app = std::move(*opened);
  app.active_row = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string id = lt::bench::clip_id(n % objects);
    const double x = 0.001 * (n % 1000);
    ++n;
    lt::app::begin_edit_transaction(app);
    (void)lt::app::apply_scene_edit(app, [&](Json& scene) {
      return lt::engine::set_clip_property(scene, id, "tr.p.position", 0, Json::array({x, 0.5}));
    });
    benchmark::DoNotOptimize(lt::app::commit_edit_transaction(app));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommitOnePropertyTransaction)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
