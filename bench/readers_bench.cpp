// Reading a scene at one frame as the commands, kelve and agent tools do: every property and box of a
// 500-object scene, and the boxes of 100 text objects (text measured through the installed fonts),
// first call and warm.
#include <benchmark/benchmark.h>

#include "bench_scenes.hpp"
#include "lt/app/canvas_eval/object_boxes.hpp"
#include "lt/app/fonts/font_catalogue.hpp"
#include "lt/app/host/resource_files.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace {

using lt::engine::ClipModel;

lt::engine::SceneModel read_scene(int clips) {
  return *lt::engine::read_scene_model(lt::bench::keyframed_scene(clips));
}

lt::app::FontFamilies resource_families() {
  lt::app::FontFamilies families;
  std::uint64_t scanned = 0, skipped = 0;
  lt::app::scan_font_files(lt::app::resource_font_files(), nullptr, families, scanned, skipped);
  return families;
}

// Each clip is read at its own first frame, where it is on screen.
void read_everything(const lt::engine::SceneModel& scene, lt::app::FontCatalogue* fonts, benchmark::State& state) {
  for (const ClipModel& clip : scene.tracks[0].clips) {
    const double frame = clip.left / scene.ppf;
    for (const auto& [key, property] : clip.properties) {
      benchmark::DoNotOptimize(lt::engine::property_value_at(clip, key, frame - clip.left + clip.sourceIn));
    }
    benchmark::DoNotOptimize(lt::app::object_box_at(clip, &scene, scene.ppf, frame, fonts, 1920, 1080));
  }
  (void)state;
}

void BM_PropertiesAndBoxes500(benchmark::State& state) {
  const auto scene = read_scene(500);
  lt::app::FontCatalogue fonts(resource_families());
  for (auto _ : state) {
    for (const lt::engine::TrackModel& track : scene.tracks) {
      for (const ClipModel& clip : track.clips) {
        const double frame = clip.left / scene.ppf;
        for (const auto& [key, property] : clip.properties) {
          benchmark::DoNotOptimize(lt::engine::property_value_at(clip, key, clip.sourceIn));
        }
        benchmark::DoNotOptimize(lt::app::object_box_at(clip, &scene, scene.ppf, frame, &fonts, 1920, 1080));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PropertiesAndBoxes500)->Unit(benchmark::kMillisecond);

// First call: a fresh catalogue (face resolution) and texts never measured before (new frame each time).
void BM_TextBoxes100FirstCall(benchmark::State& state) {
  const auto scene = read_scene(100);
  const auto families = resource_families();
  double shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lt::app::FontCatalogue fonts(families);
    shift += 1e-6;
    state.ResumeTiming();
    for (const ClipModel& clip : scene.tracks[0].clips) {
      benchmark::DoNotOptimize(
          lt::app::object_box_at(clip, &scene, scene.ppf, clip.left / scene.ppf + shift, &fonts, 1920, 1080));
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TextBoxes100FirstCall)->Unit(benchmark::kMillisecond);

void BM_TextBoxes100Warm(benchmark::State& state) {
  const auto scene = read_scene(100);
  lt::app::FontCatalogue fonts(resource_families());
  read_everything(scene, &fonts, state);
  for (auto _ : state) {
    for (const ClipModel& clip : scene.tracks[0].clips) {
      benchmark::DoNotOptimize(
          lt::app::object_box_at(clip, &scene, scene.ppf, clip.left / scene.ppf, &fonts, 1920, 1080));
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TextBoxes100Warm)->Unit(benchmark::kMillisecond);

}  // namespace
