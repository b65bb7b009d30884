// The editor state under load: opening a project of N objects into a fresh state, and committing
// one-property edit transactions with the post-edit refresh on projects of 100 to 1,000 objects
// (time per commit; the growth between the sizes shows how the refresh scales).
#include <benchmark/benchmark.h>

#include <string>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/units/json.hpp"

namespace {

using lt::Json;

constexpr int kClipsPerTrack = 100;

std::string clip_id(int n) { return "clip_" + std::to_string(n); }

// Objects on tracks of a hundred each, with a transform, a fill and one animated property.
Json project_of(int objects) {
  Json scene = {{"sceneFps", 30},          {"ppf", 1},
                {"timelineWidth", 1920},   {"timelineHeight", 1080},
                {"tracks", Json::array()}, {"audioTracks", Json::array()}};
  for (int t = 0; t * kClipsPerTrack < objects; ++t) {
    Json track = {{"id", "track_" + std::to_string(t)}, {"clips", Json::array()}};
    for (int c = 0; c < kClipsPerTrack && t * kClipsPerTrack + c < objects; ++c) {
      const int n = t * kClipsPerTrack + c;
      track["clips"].push_back(
          {{"id", clip_id(n)},
           {"objectType", "shape"},
           {"left", c * 40},
           {"duration", 30},
           {"containers",
            {{"transform", {{"entries", Json::array({{{"id", "p"}, {"cap", "transform.placement"}}})}}},
             {"source", {{"entries", Json::array({{{"id", "f"}, {"cap", "shape.fill"}}})}}}}},
           {"properties",
            {{"opacity",
              {{"keyframes", Json::array({{{"frame", 0}, {"value", 1.0}}, {{"frame", 20}, {"value", 0.0}}})}}},
             {"tr.p.position", {{"keyframes", Json::array()}, {"static", Json::array({0.5, 0.5})}}}}}});
    }
    scene["tracks"].push_back(std::move(track));
  }
  return {{"kelverproj", 2},
          {"name", "Bench"},
          {"lastTimelineId", "tl1"},
          {"timelines", Json::array({{{"id", "tl1"}, {"name", "Main"}, {"scene", std::move(scene)}}})}};
}

void BM_OpenProjectIntoFreshApp(benchmark::State& state) {
  const Json project = project_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto app = lt::app::open_scene_as_app("", project, std::nullopt);
    if (!app) state.SkipWithError(app.error().c_str());
    benchmark::DoNotOptimize(app);
  }
}
BENCHMARK(BM_OpenProjectIntoFreshApp)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CommitOnePropertyTransaction(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  auto opened = lt::app::open_scene_as_app("", project_of(objects), std::nullopt);
  if (!opened) {
    state.SkipWithError(opened.error().c_str());
    return;
  }
  lt::app::App app = std::move(*opened);
  app.active_row = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string id = clip_id(n % objects);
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
