// Frames per second of the renderer on whatever adapter answers (llvmpipe on the build machines):
// the demo scene through its tape, and a 1920 × 1080 composition of 50 shapes with blur and blend
// modes. Read-back and encoding stay off the timed path; one flush per frame waits for the GPU.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "lt/app/gpu/device.hpp"
#include "lt/app/probes/demo_scene.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/app/render/pass_recording.hpp"
#include "lt/app/render/read_back.hpp"

namespace {

using namespace lt::app;

std::unique_ptr<render::Renderer> make_renderer() {
  auto device = gpu::create_headless_device();
  if (!device) return nullptr;
  auto renderer = render::create_render_pipelines(device);
  return renderer ? std::move(*renderer) : nullptr;
}

// Waits for the frame's GPU work without reading pixels back.
void finish_frame(render::Renderer& r) {
  render::flush_pending_passes(r);
  r.device->poll(true);
}

void BM_DemoSceneFrame(benchmark::State& state) {
  auto renderer = make_renderer();
  if (!renderer) {
    state.SkipWithError("no GPU adapter");
    return;
  }
  std::ostringstream ignored;
  auto plan = probes::plan_demo_scene(ignored, {});
  if (!plan) {
    state.SkipWithError(plan.error().c_str());
    return;
  }
  probes::build_demo_ramps(*renderer, plan->items);
  for (auto _ : state) {
    render::begin_scene_batch(*renderer);
    auto run = probes::run_tape(*renderer, plan->items, plan->tape, plan->mask_pairs, plan->peak);
    render::end_scene_batch(*renderer);
    if (!run) {
      state.SkipWithError(run.error().c_str());
      return;
    }
    finish_frame(*renderer);
    render::recycle_target(*renderer, std::move(run->presented));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FiftyShapesWithBlurAndBlend(benchmark::State& state) {
  auto renderer = make_renderer();
  if (!renderer) {
    state.SkipWithError("no GPU adapter");
    return;
  }
  render::Renderer& r = *renderer;
  constexpr uint32_t W = 1920, H = 1080;
  std::vector<float> circle;
  std::vector<uint32_t> fan;
  constexpr int kSegments = 48;
  circle.insert(circle.end(), {0, 0});
  for (int i = 0; i <= kSegments; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / kSegments;
    circle.insert(circle.end(), {std::cos(a) * 90, std::sin(a) * 90});
    if (i > 0) fan.insert(fan.end(), {0, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
  }
  for (auto _ : state) {
    render::begin_scene_batch(r);
    render::RenderTarget frame = render::take_pooled_target(r, W, H);
    render::fill_target(r, frame, {0.05f, 0.05f, 0.08f, 1});
    for (int i = 0; i < 50; ++i) {
      const float x = 100 + static_cast<float>((i * 367) % 1700);
      const float y = 100 + static_cast<float>((i * 211) % 880);
      const render::Rgba colour{0.2f + 0.015f * i, 0.5f, 0.9f - 0.015f * i, 0.9f};
      if (i % 5 == 0) {
        // Every fifth shape is its own layer: blurred twice, then blended with a mode.
        render::RenderTarget layer = render::take_pooled_target(r, W, H);
        render::RenderTarget blurred = render::take_pooled_target(r, W, H);
        render::RenderTarget result = render::take_pooled_target(r, W, H);
        render::draw_shapes(r, layer, circle, fan, colour, {1, 0, 0, 1, x, y});
        render::FxUniforms blur;
        blur.mode = {1, 6, 1, 0};
        blur.dir = {1, 0, 0, 0};
        render::fx_pass(r, blurred, layer, layer, blur);
        blur.dir = {0, 1, 0, 0};
        render::fx_pass(r, layer, blurred, blurred, blur);
        render::blend_into_target(r, result, frame, layer, 1 + (i / 5) % 15);
        std::swap(frame, result);
        render::recycle_target(r, std::move(layer));
        render::recycle_target(r, std::move(blurred));
        render::recycle_target(r, std::move(result));
      } else {
        render::draw_shapes(r, frame, circle, fan, colour, {1, 0, 0, 1, x, y});
      }
    }
    render::end_scene_batch(r);
    finish_frame(r);
    render::recycle_target(r, std::move(frame));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiftyShapesWithBlurAndBlend)->Unit(benchmark::kMillisecond)->UseRealTime();

// Single passes over a 1920 × 1080 target: what one full-frame pass costs on this adapter.
void BM_SinglePass1080p(benchmark::State& state) {
  auto renderer = make_renderer();
  if (!renderer) {
    state.SkipWithError("no GPU adapter");
    return;
  }
  render::Renderer& r = *renderer;
  render::RenderTarget a = render::take_pooled_target(r, 1920, 1080);
  render::RenderTarget b = render::take_pooled_target(r, 1920, 1080);
  render::RenderTarget out = render::take_pooled_target(r, 1920, 1080);
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        render::fill_target(r, out, {0.5f, 0.5f, 0.5f, 1});
        break;
      case 1:
        render::blend_into_target(r, out, a, b, 1);
        break;
      case 2: {
        render::FxUniforms blur;
        blur.mode = {1, 6, 1, 0};
        blur.dir = {1, 0, 0, 0};
        render::fx_pass(r, out, a, a, blur);
        break;
      }
      default:
        render::draw_quad(r, out, a, 1, render::kIdentityAffine, std::nullopt, 0);
        break;
    }
    finish_frame(r);
  }
}
BENCHMARK(BM_SinglePass1080p)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read-back of one 1920 × 1080 frame, timed apart from rendering.
void BM_ReadBack1080p(benchmark::State& state) {
  auto renderer = make_renderer();
  if (!renderer) {
    state.SkipWithError("no GPU adapter");
    return;
  }
  render::RenderTarget frame = render::take_pooled_target(*renderer, 1920, 1080);
  for (auto _ : state) {
    auto pixels = render::read_back_target(*renderer, frame);
    benchmark::DoNotOptimize(pixels);
  }
}
BENCHMARK(BM_ReadBack1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
