// Frames per second of the renderer on whatever adapter answers (llvmpipe on the build machines), with
// a CPU vector renderer (rlottie, single-threaded) drawing the same animated shapes from an equivalent
// Lottie file as the reference in the same run:
//   - 1920 × 1080, 50 animated shapes (rectangles and ellipses, fills and strokes, keyed position,
//     rotation, scale and opacity), frames 0..299 in turn;
//   - the same with 10 of the shapes on their own layers, blurred (radius 20 px) and blended
//     (multiply, screen);
//   - the 640 × 360 demo scene through its tape;
//   - the first frame of a fresh process, with empty caches and again with the caches it left.
// Read-back stays off the timed path; one wait per frame lets the GPU finish. With LT_BENCH_PASSES set,
// the 1080p cases also report one profiled frame's milliseconds per pass label.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <rlottie_capi.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "lt/app/gpu/device.hpp"
#include "lt/app/probes/demo_scene.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/app/render/frame_render.hpp"
#include "lt/app/render/gpu_profiler.hpp"
#include "lt/app/render/pass_recording.hpp"
#include "lt/app/render/read_back.hpp"
#include "lt/platform/process_spawn.hpp"

namespace {

using namespace lt::app;

constexpr uint32_t kWidth = 1920;
constexpr uint32_t kHeight = 1080;
constexpr int kFrames = 300;
constexpr int kShapes = 50;
constexpr float kBlurRadius = 20.0f;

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

// ---- the animated scene, described once and drawn by both renderers ----

struct Key2 {
  float from_x, from_y, to_x, to_y;
};

struct AnimatedShape {
  bool ellipse = false;
  float width = 0, height = 0;
  std::array<float, 3> fill{};
  std::array<float, 3> stroke{};
  float stroke_width = 0;  // 0: no stroke
  Key2 position{}, scale{};
  float rotation_from = 0, rotation_to = 0;
  float opacity_from = 1, opacity_to = 1;
};

// A small fixed generator, so every run draws the same scene.
struct Lcg {
  uint32_t state = 12345;
  float next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

std::vector<AnimatedShape> animated_scene() {
  Lcg rng;
  std::vector<AnimatedShape> shapes(kShapes);
  for (int i = 0; i < kShapes; ++i) {
    AnimatedShape& s = shapes[static_cast<size_t>(i)];
    s.ellipse = i % 2 == 1;
    s.width = rng.next(60, 260);
    s.height = rng.next(60, 260);
    s.fill = {rng.next(0.1f, 1), rng.next(0.1f, 1), rng.next(0.1f, 1)};
    s.stroke = {rng.next(0, 1), rng.next(0, 1), rng.next(0, 1)};
    s.stroke_width = i % 3 == 0 ? 0.0f : rng.next(2, 12);
    s.position = {rng.next(100, 1820), rng.next(100, 980), rng.next(100, 1820), rng.next(100, 980)};
    const float k = rng.next(0.5f, 1.5f);
    s.scale = {k, k, rng.next(0.5f, 1.5f), rng.next(0.5f, 1.5f)};
    s.rotation_from = rng.next(-180, 180);
    s.rotation_to = rng.next(-180, 180);
    s.opacity_from = rng.next(0.4f, 1);
    s.opacity_to = rng.next(0.4f, 1);
  }
  return shapes;
}

bool blurred_layer(int i) { return i % 5 == 0; }

// Outlines centred on the origin: a rectangle, or an ellipse as 64 segments.
std::vector<float> outline(const AnimatedShape& s, float grow) {
  const float hw = s.width / 2 + grow;
  const float hh = s.height / 2 + grow;
  if (!s.ellipse) return {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
  std::vector<float> points;
  for (int i = 0; i < 64; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 64;
    points.insert(points.end(), {std::cos(a) * hw, std::sin(a) * hh});
  }
  return points;
}

struct Mesh {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
};

Mesh fill_mesh(const AnimatedShape& s) {
  Mesh mesh{outline(s, 0), {}};
  const auto n = static_cast<uint32_t>(mesh.vertices.size() / 2);
  for (uint32_t i = 1; i + 1 < n; ++i) mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
  return mesh;
}

Mesh stroke_mesh(const AnimatedShape& s) {
  const std::vector<float> outer = outline(s, s.stroke_width / 2);
  const std::vector<float> inner = outline(s, -s.stroke_width / 2);
  Mesh mesh;
  const auto n = static_cast<uint32_t>(outer.size() / 2);
  for (uint32_t i = 0; i < n; ++i) {
    mesh.vertices.insert(mesh.vertices.end(), {outer[2 * i], outer[2 * i + 1], inner[2 * i], inner[2 * i + 1]});
    const uint32_t j = (i + 1) % n;
    mesh.indices.insert(mesh.indices.end(), {2 * i, 2 * i + 1, 2 * j, 2 * j, 2 * i + 1, 2 * j + 1});
  }
  return mesh;
}

struct Pose {
  render::Affine affine;
  float opacity;
};

Pose pose_at(const AnimatedShape& s, int frame) {
  const float t = static_cast<float>(frame) / static_cast<float>(kFrames - 1);
  const auto mix = [t](float a, float b) { return a + (b - a) * t; };
  const float angle = mix(s.rotation_from, s.rotation_to) * 3.14159265f / 180;
  const float sx = mix(s.scale.from_x, s.scale.to_x);
  const float sy = mix(s.scale.from_y, s.scale.to_y);
  const float c = std::cos(angle);
  const float n = std::sin(angle);
  return {{sx * c, sx * n, -sy * n, sy * c, mix(s.position.from_x, s.position.to_x),
           mix(s.position.from_y, s.position.to_y)},
          mix(s.opacity_from, s.opacity_to)};
}

// ---- the same scene as a Lottie file (one shape layer per shape, the first layer on top) ----

std::string keyed(const std::string& from, const std::string& to) {
  return fmt::format(
      R"({{"a":1,"k":[{{"t":0,"s":{},"e":{},"i":{{"x":[1],"y":[1]}},"o":{{"x":[0],"y":[0]}}}},{{"t":{},"s":{}}}]}})",
      from, to, kFrames - 1, to);
}

std::string fixed(const std::string& value) { return fmt::format(R"({{"a":0,"k":{}}})", value); }

std::string colour_text(const std::array<float, 3>& c) { return fmt::format("[{},{},{},1]", c[0], c[1], c[2]); }

std::string lottie_layer(const AnimatedShape& s, int index) {
  const std::string size = fmt::format("[{},{}]", s.width, s.height);
  std::string items =
      s.ellipse ? fmt::format(R"({{"ty":"el","p":{},"s":{}}})", fixed("[0,0]"), fixed(size))
                : fmt::format(R"({{"ty":"rc","p":{},"s":{},"r":{}}})", fixed("[0,0]"), fixed(size), fixed("0"));
  if (s.stroke_width > 0) {
    items += fmt::format(R"(,{{"ty":"st","c":{},"o":{},"w":{},"lc":1,"lj":1}})", fixed(colour_text(s.stroke)),
                         fixed("100"), fixed(fmt::format("{}", s.stroke_width)));
  }
  items += fmt::format(R"(,{{"ty":"fl","c":{},"o":{}}})", fixed(colour_text(s.fill)), fixed("100"));
  items += fmt::format(R"(,{{"ty":"tr","p":{},"a":{},"s":{},"r":{},"o":{}}})", fixed("[0,0]"), fixed("[0,0]"),
                       fixed("[100,100]"), fixed("0"), fixed("100"));
  const std::string transform =
      fmt::format(R"({{"o":{},"r":{},"p":{},"a":{},"s":{}}})",
                  keyed(fmt::format("[{}]", s.opacity_from * 100), fmt::format("[{}]", s.opacity_to * 100)),
                  keyed(fmt::format("[{}]", s.rotation_from), fmt::format("[{}]", s.rotation_to)),
                  keyed(fmt::format("[{},{},0]", s.position.from_x, s.position.from_y),
                        fmt::format("[{},{},0]", s.position.to_x, s.position.to_y)),
                  fixed("[0,0,0]"),
                  keyed(fmt::format("[{},{},100]", s.scale.from_x * 100, s.scale.from_y * 100),
                        fmt::format("[{},{},100]", s.scale.to_x * 100, s.scale.to_y * 100)));
  return fmt::format(
      R"({{"ddd":0,"ind":{},"ty":4,"nm":"shape {}","sr":1,"ks":{},"ao":0,"shapes":[{{"ty":"gr","it":[{}]}}],)"
      R"("ip":0,"op":{},"st":0,"bm":0}})",
      index + 1, index, transform, items, kFrames);
}

std::string lottie_document(const std::vector<AnimatedShape>& shapes) {
  std::string layers;
  // Our draw order is first to last (last on top); a Lottie file lists the top layer first.
  for (int i = kShapes - 1; i >= 0; --i) {
    if (!layers.empty()) layers += ",";
    layers += lottie_layer(shapes[static_cast<size_t>(i)], i);
  }
  return fmt::format(
      R"({{"v":"5.7.4","fr":30,"ip":0,"op":{},"w":{},"h":{},"nm":"bench","ddd":0,"assets":[],"layers":[{}]}})", kFrames,
      kWidth, kHeight, layers);
}

// ---- our renderer drawing the scene ----

struct SceneMeshes {
  std::vector<AnimatedShape> shapes = animated_scene();
  std::vector<Mesh> fills, strokes;
  SceneMeshes() {
    for (const AnimatedShape& s : shapes) {
      fills.push_back(fill_mesh(s));
      strokes.push_back(s.stroke_width > 0 ? stroke_mesh(s) : Mesh{});
    }
  }
};

void draw_shape(render::Renderer& r, const render::RenderTarget& target, const SceneMeshes& scene, size_t i, int frame,
                float scale = 1.0f) {
  const AnimatedShape& s = scene.shapes[i];
  Pose pose = pose_at(s, frame);
  for (float& v : pose.affine) v *= scale;
  render::draw_shapes(r, target, scene.fills[i].vertices, scene.fills[i].indices,
                      {s.fill[0], s.fill[1], s.fill[2], pose.opacity}, pose.affine);
  if (!scene.strokes[i].indices.empty()) {
    render::draw_shapes(r, target, scene.strokes[i].vertices, scene.strokes[i].indices,
                        {s.stroke[0], s.stroke[1], s.stroke[2], pose.opacity}, pose.affine);
  }
}

// One frame; with `layers`, every fifth shape is blurred on its own layer and blended (multiply, screen).
render::RenderTarget draw_scene_frame(render::Renderer& r, const SceneMeshes& scene, int frame, bool layers) {
  render::begin_scene_batch(r);
  render::RenderTarget target = render::take_pooled_target(r, kWidth, kHeight);
  for (size_t i = 0; i < scene.shapes.size(); ++i) {
    if (!layers || !blurred_layer(static_cast<int>(i))) {
      draw_shape(r, target, scene, i, frame);
      continue;
    }
    render::RenderTarget layer = render::take_pooled_target(r, kWidth, kHeight);
    render::RenderTarget blurred = render::take_pooled_target(r, kWidth, kHeight);
    render::RenderTarget result = render::take_pooled_target(r, kWidth, kHeight);
    draw_shape(r, layer, scene, i, frame);
    render::FxUniforms blur;
    blur.mode = {1, kBlurRadius / 3, 1, 0};  // a Gaussian reaching 3 sigma = the radius
    blur.dir = {1, 0, 0, 0};
    render::fx_pass(r, blurred, layer, layer, blur);
    blur.dir = {0, 1, 0, 0};
    render::fx_pass(r, layer, blurred, blurred, blur);
    render::blend_into_target(r, result, target, layer, (i / 5) % 2 == 0 ? 1 : 2);
    std::swap(target, result);
    render::recycle_target(r, std::move(layer));
    render::recycle_target(r, std::move(blurred));
    render::recycle_target(r, std::move(result));
  }
  render::end_scene_batch(r);
  return target;
}

// One frame under the GPU profiler: each pass label's milliseconds as a counter ("gpu <label>").
template <class DrawFrame>
void profiled_frame(benchmark::State& state, render::Renderer& r, DrawFrame&& draw) {
  if (!r.gpu_profiler) return;
  render::GpuProfiler& profiler = *r.gpu_profiler;
  profiler.interval = std::chrono::nanoseconds(0);
  if (!render::begin_sampled_frame(profiler, *r.device)) return;
  draw();
  render::flush_pending_passes(r);
  render::resolve_gpu_timestamps(profiler, *r.device);
  r.device->poll(true);
  render::collect_gpu_timestamps(profiler, *r.device);
  for (const render::GpuTimes& times : render::take_gpu_results(profiler)) {
    for (const auto& [label, ms] : times.passes) state.counters["gpu " + label] = ms;
  }
}

void frames_counter(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Arg 0: layers blurred and blended (0 or 1); arg 1: the renderer's supersample setting (0 single
// sample, 1 multisampled tiles).
void BM_AnimatedShapes1080p(benchmark::State& state) {
  auto renderer = make_renderer();
  if (!renderer) {
    state.SkipWithError("no GPU adapter");
    return;
  }
  render::Renderer& r = *renderer;
  const SceneMeshes scene;
  const bool layers = state.range(0) != 0;
  r.supersample = static_cast<uint32_t>(state.range(1));
  render::recycle_target(r, draw_scene_frame(r, scene, 0, layers));  // warm-up frame
  finish_frame(r);
  int frame = 0;
  for (auto _ : state) {
    render::RenderTarget target = draw_scene_frame(r, scene, frame, layers);
    finish_frame(r);
    render::recycle_target(r, std::move(target));
    frame = (frame + 1) % kFrames;
  }
  frames_counter(state);
  if (std::getenv("LT_BENCH_PASSES") != nullptr) {
    profiled_frame(state, r, [&] { render::recycle_target(r, draw_scene_frame(r, scene, 0, layers)); });
  }
}
BENCHMARK(BM_AnimatedShapes1080p)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reference: rlottie drawing the same 50 shapes, one frame at a time on this thread.
void BM_AnimatedShapes1080pReference(benchmark::State& state) {
  const std::string json = lottie_document(animated_scene());
  Lottie_Animation* animation = lottie_animation_from_data(json.c_str(), "lumatrope-bench", "");
  if (animation == nullptr) {
    state.SkipWithError("the reference did not load the Lottie file");
    return;
  }
  std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
  lottie_animation_render(animation, 0, pixels.data(), kWidth, kHeight, kWidth * 4);  // warm-up frame
  size_t frame = 0;
  for (auto _ : state) {
    lottie_animation_render(animation, frame, pixels.data(), kWidth, kHeight, kWidth * 4);
    benchmark::DoNotOptimize(pixels.data());
    frame = (frame + 1) % kFrames;
  }
  size_t lit = 0;
  for (uint32_t p : pixels) lit += (p >> 24) != 0 ? 1 : 0;
  state.counters["lit_px"] = static_cast<double>(lit);
  lottie_animation_destroy(animation);
  frames_counter(state);
}
BENCHMARK(BM_AnimatedShapes1080pReference)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  const auto frame = [&]() -> bool {
    render::begin_scene_batch(*renderer);
    auto run = probes::run_tape(*renderer, plan->items, plan->tape, plan->mask_pairs, plan->peak);
    render::end_scene_batch(*renderer);
    if (!run) return false;
    finish_frame(*renderer);
    render::recycle_target(*renderer, std::move(run->presented));
    return true;
  };
  if (!frame()) {  // warm-up frame
    state.SkipWithError("the tape did not run");
    return;
  }
  for (auto _ : state) frame();
  frames_counter(state);
  if (std::getenv("LT_BENCH_PASSES") != nullptr) profiled_frame(state, *renderer, frame);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// An export frame: the 50 shapes drawn at the supersampling the export picks for 1920 × 1080, reduced
// to 1920 × 1080 and read back.
void BM_FrameToPixels1080p(benchmark::State& state) {
  auto renderer = make_renderer();
  if (!renderer) {
    state.SkipWithError("no GPU adapter");
    return;
  }
  const SceneMeshes scene;
  int frame = 0;
  const render::SceneDraw draw = [&](render::Renderer& r, const render::RenderTarget& target,
                                     const render::ScenePlacement& placement, render::DrawReport&) {
    for (size_t i = 0; i < scene.shapes.size(); ++i) draw_shape(r, target, scene, i, frame, placement.width / kWidth);
  };
  if (!render::render_frame_to_pixels(*renderer, draw, kWidth, kHeight)) {  // warm-up frame
    state.SkipWithError("the frame was not read");
    return;
  }
  for (auto _ : state) {
    auto pixels = render::render_frame_to_pixels(*renderer, draw, kWidth, kHeight);
    benchmark::DoNotOptimize(pixels);
    frame = (frame + 1) % kFrames;
  }
  frames_counter(state);
}
BENCHMARK(BM_FrameToPixels1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  render::fill_target(r, a, {0.5f, 0.2f, 0.1f, 1});
  render::fill_target(r, b, {0.1f, 0.2f, 0.5f, 0.5f});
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
        blur.mode = {1, kBlurRadius / 3, 1, 0};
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

// ---- the first frame of a fresh process ----

constexpr const char* kFirstFrameSwitch = "--first-frame";

// In the child: a device, the pipelines and one demo frame and one blurred 1080p frame, read back;
// prints the milliseconds since the process began its work.
int first_frame_child() {
  const auto start = std::chrono::steady_clock::now();
  auto renderer = make_renderer();
  if (!renderer) return 2;
  std::ostringstream ignored;
  auto plan = probes::plan_demo_scene(ignored, {});
  if (!plan) return 3;
  probes::build_demo_ramps(*renderer, plan->items);
  render::begin_scene_batch(*renderer);
  auto run = probes::run_tape(*renderer, plan->items, plan->tape, plan->mask_pairs, plan->peak);
  render::end_scene_batch(*renderer);
  if (!run || !render::read_back_target(*renderer, run->presented)) return 4;
  const auto demo = std::chrono::steady_clock::now();
  const SceneMeshes scene;
  render::RenderTarget frame = draw_scene_frame(*renderer, scene, 0, true);
  if (!render::read_back_target(*renderer, frame)) return 5;
  const auto layered = std::chrono::steady_clock::now();
  const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  std::cout << ms(start, demo) << " " << ms(demo, layered) << "\n";
  return 0;
}

void BM_FirstFrameOfAFreshProcess(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("lt-bench-cache-{}", ::getpid());
  std::filesystem::remove_all(folder);
  // The driver's own cache is used only when its folder can be made, which needs the parent to exist.
  std::filesystem::create_directories(folder);
  lt::platform::SpawnOptions options;
  options.environment = {{"XDG_CACHE_HOME", folder.string()}, {"MESA_SHADER_CACHE_DIR", (folder / "mesa").string()}};
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<double> demo_ms, layered_ms;
  for (auto _ : state) {
    for (int run = 0; run < 2; ++run) {
      auto child = lt::platform::run_process_capturing({self, kFirstFrameSwitch}, "", options);
      double demo = -1, layered = -1;
      if (child && child->exit_code == 0) std::istringstream(child->output) >> demo >> layered;
      demo_ms.push_back(demo);
      layered_ms.push_back(layered);
    }
  }
  std::filesystem::remove_all(folder);
  if (demo_ms.size() < 2) return;
  state.counters["cold_demo_ms"] = demo_ms[0];
  state.counters["warm_demo_ms"] = demo_ms[1];
  state.counters["cold_1080p_layers_ms"] = layered_ms[0];
  state.counters["warm_1080p_layers_ms"] = layered_ms[1];
}
BENCHMARK(BM_FirstFrameOfAFreshProcess)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kFirstFrameSwitch) == 0) return first_frame_child();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
