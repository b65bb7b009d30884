// Canvas picture time on whatever adapter answers (llvmpipe on the build machines): the render and post
// stages of a 1920 x 1080 composition with 50 animated shapes, a text, a blurred group of shapes and
// blend modes, at full quality (supersampled 2x) and as a draft, frames 0..299 in turn. One GPU wait
// per picture is on the timed path, as the canvas worker waits before it publishes.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "lt/app/canvas_worker/canvas_stages.hpp"
#include "lt/app/gpu/device.hpp"
#include "lt/app/render/draw.hpp"

namespace {

using namespace lt;
using namespace lt::app;

std::string shape(int i) {
  const bool ellipse = i % 2 == 1;
  const std::string geometry = ellipse ? "e_src_shape_geometry_ellipse_1" : "e_src_shape_geometry_rectangle_1";
  const double x = 0.05 + 0.018 * i, y = 0.2 + 0.012 * (i % 40);
  std::string blend = i % 10 == 3 ? R"(,"blendMode":"Multiply")" : i % 10 == 7 ? R"(,"blendMode":"Screen")" : "";
  std::string effects = i % 10 == 5 ? R"({"id":"b","cap":"blur"})" : "";
  return fmt::format(
      R"({{"id":"s{}","objectType":"shape","duration":300{},
      "containers":{{"transform":{{"entries":[{{"id":"p","cap":"transform.placement"}}]}},
        "source":{{"entries":[{{"id":"f","cap":"shape.fill"}},{{"id":"k","cap":"shape.stroke"}}]}},
        "effects":{{"entries":[{}]}}}},
      "properties":{{"src.{}.width":{{"static":0.06}},"src.{}.height":{{"static":0.05}},
        "src.f.color":{{"static":[{},{},0.4]}},"src.k.width":{{"static":0.002}},"fx.b.size":{{"static":20}},
        "tr.p.position":{{"keyframes":[{{"frame":0,"value":[{},{}]}},{{"frame":299,"value":[{},{}]}}]}},
        "tr.p.rotation":{{"keyframes":[{{"frame":0,"value":0}},{{"frame":299,"value":{}}}]}},
        "tr.p.opacity":{{"static":0.9}}}}}})",
      i, blend, effects, geometry, geometry, (i % 7) / 7.0, (i % 5) / 5.0, x, y, 1 - x, 1 - y, 90 + i);
}

engine::SceneModel bench_scene() {
  std::string clips;
  for (int i = 0; i < 50; ++i) clips += (i > 0 ? "," : "") + shape(i);
  clips += R"(,{"id":"t","objectType":"text","text":"Lumatrope","font":"Inter","duration":300})";
  auto scene = engine::read_scene_model(*parse_json(R"({"timelineWidth":1920,"timelineHeight":1080,"tracks":[{"id":"v","clips":[)" +
                                                    clips + "]}]}"));
  return scene ? *scene : engine::SceneModel{};
}

void canvas_picture(benchmark::State& state, bool full) {
  auto device = gpu::create_headless_device();
  if (!device) {
    state.SkipWithError("no GPU adapter");
    return;
  }
  auto renderer = render::create_render_pipelines(device);
  if (!renderer) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  FontCatalogue fonts;
  fonts.start_font_discovery();
  fonts.ensure_font_catalogue();
  const engine::SceneModel scene = bench_scene();
  CanvasRenderParams params;
  params.render_width = 1920 * 2;
  params.render_height = 1080 * 2;
  params.supersample = 2;
  params.display_width = 1920;
  params.display_height = 1080;
  params.full_quality = full;
  int frame = 0;
  for (auto _ : state) {
    params.playhead = static_cast<float>(frame++ % 300);
    auto [rendered, report] = canvas_render_stage(**renderer, scene, params, {}, &fonts);
    render::RenderTarget picture = canvas_post_stages(**renderer, std::move(rendered), params);
    render::flush_pending_passes(**renderer);
    static_cast<void>(device->poll(true));
    render::recycle_target(**renderer, std::move(picture));
    benchmark::DoNotOptimize(report.drawn);
  }
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CanvasPictureFull(benchmark::State& state) { canvas_picture(state, true); }
void BM_CanvasPictureDraft(benchmark::State& state) { canvas_picture(state, false); }
BENCHMARK(BM_CanvasPictureFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CanvasPictureDraft)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
