#include <benchmark/benchmark.h>

#include "translate/fx_translate.hpp"

namespace {

using lt::Json;

// 50 objects, each with a keyed vignette and a glow after it, under an animated gather scale:
// every vignette fits its mask edge per key and every glow bakes its halo per frame.
Json objects_with_vignettes_and_glows() {
  Json objects = Json::array();
  for (int i = 0; i < 50; ++i) {
    Json vignette = {{"id", "v"},
                     {"type", "vignette"},
                     {"params", {{"amount", 0.5}, {"size", 0.4}, {"softness", 0.8}}},
                     {"paramKeyframes",
                      {{"size", {{{"frame", 0}, {"value", 0.3}}, {{"frame", 60}, {"value", 0.5 + 0.001 * i}}}},
                       {"softness", {{{"frame", 0}, {"value", 0.6}}, {{"frame", 45}, {"value", 0.9}}}}}}};
    Json glow = {{"id", "g"}, {"type", "glow"}, {"params", {{"amount", 0.8}, {"size", 10 + i}}}};
    objects.push_back({{"id", "clip_" + std::to_string(i)},
                       {"kind", "shape"},
                       {"start_frame", i % 10},
                       {"duration_frames", 90},
                       {"node_graph", {{"nodes", {vignette, glow}}}}});
  }
  return objects;
}

void BM_FiftyVignettesAndGlowsUnderAnimatedScale(benchmark::State& state) {
  const Json objects = objects_with_vignettes_and_glows();
  const Json scale_x = {{{"frame", 0}, {"value", 1}}, {{"frame", 90}, {"value", 2}}};
  const Json scale_y = {{{"frame", 0}, {"value", 1}}, {{"frame", 90}, {"value", 1.5}}};
  lt::ae::FxTranslateOptions options;
  options.gather = lt::ae::FactorPair{&scale_x, &scale_y};
  for (auto _ : state) {
    Json report = Json::array();
    for (const Json& object : objects) {
      Json effects = lt::ae::translate_fx_node({}, report, "clip", object, options);
      benchmark::DoNotOptimize(effects);
    }
  }
}
// The first iteration fits the vignette edges; later ones find the fits remembered.
BENCHMARK(BM_FiftyVignettesAndGlowsUnderAnimatedScale)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
