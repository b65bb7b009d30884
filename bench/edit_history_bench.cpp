// The undo history under a long editing session: 1,000 edits on a 1,000-clip document, each
// recorded as a snapshot, then undo back through everything the history keeps and redo forward.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_scenes.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/units/json.hpp"

namespace {

using lt::Json;

constexpr int kTracks = 10;
constexpr int kClipsPerTrack = 100;
constexpr int kEdits = 1000;

Json realistic_scene() { return lt::bench::keyframed_scene(kTracks * kClipsPerTrack); }

// One edit of a mixed kind, each meant to change the document.
lt::engine::EditOutcome apply_edit(Json& scene, int step) {
  const std::string id = lt::bench::clip_id((step * 37) % (kTracks * kClipsPerTrack));
  switch (step % 3) {
    case 0:
      return lt::engine::set_clip_property(scene, id, "blend", 0, Json(0.0005 * (step + 1)));
    case 1:
      return lt::engine::set_property_keyframe(scene, id, "angle", 5 + step % 20, Json(step));
    default:
      return lt::engine::set_clip_label(scene, id, "Edit " + std::to_string(step));
  }
}

void BM_EditsWithSnapshots(benchmark::State& state) {
  const Json start = realistic_scene();
  for (auto _ : state) {
    state.PauseTiming();
    Json scene = start;
    lt::engine::EditHistory history = lt::engine::history_new();
    lt::engine::push_history_snapshot(history, scene);
    state.ResumeTiming();
    for (int step = 0; step < kEdits; ++step) {
      if (const auto outcome = apply_edit(scene, step); !outcome.done()) {
        state.SkipWithError(("edit " + std::to_string(step) + " was refused: " + outcome.message).c_str());
        return;
      }
      lt::engine::push_history_snapshot(history, scene);
    }
    benchmark::DoNotOptimize(history.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kEdits);
}
BENCHMARK(BM_EditsWithSnapshots)->Unit(benchmark::kMillisecond);

// Undo to the oldest kept snapshot and redo to the newest; the working document is refilled from
// the snapshot each step, as the editor does.
void BM_UndoRedoThroughHistory(benchmark::State& state) {
  Json scene = realistic_scene();
  lt::engine::EditHistory history = lt::engine::history_new();
  lt::engine::push_history_snapshot(history, scene);
  for (int step = 0; step < kEdits; ++step) {
    if (const auto outcome = apply_edit(scene, step); !outcome.done()) {
      state.SkipWithError(("edit " + std::to_string(step) + " was refused: " + outcome.message).c_str());
      return;
    }
    lt::engine::push_history_snapshot(history, scene);
  }
  std::int64_t moves = 0;
  for (auto _ : state) {
    while (const auto back = lt::engine::undo_snapshot(history)) {
      scene = *back;
      ++moves;
    }
    while (const auto forward = lt::engine::redo_snapshot(history)) {
      scene = *forward;
      ++moves;
    }
    benchmark::DoNotOptimize(scene);
  }
  state.SetItemsProcessed(moves);
}
BENCHMARK(BM_UndoRedoThroughHistory)->Unit(benchmark::kMillisecond);

}  // namespace
