// The undo history under a long editing session: 1,000 edits on a 1,000-clip document, each
// recorded as a snapshot, then undo back through everything the history keeps and redo forward.
#include <benchmark/benchmark.h>

#include <string>

#include "lt/engine/edits/clip_properties.hpp"
#include "lt/engine/edits/clip_relations.hpp"
#include "lt/engine/edits/keyframe_edits.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/units/json.hpp"

namespace {

using lt::Json;

constexpr int kTracks = 10;
constexpr int kClipsPerTrack = 100;
constexpr int kEdits = 1000;

std::string clip_id(int n) { return "clip_" + std::to_string(n); }

// Ten tracks of a hundred text objects, each with a transform, a text source, a few animated
// properties and an effect: the shape of a busy motion-design scene.
Json realistic_scene() {
  Json scene = {
      {"ppf", 1}, {"clipCounter", kTracks * kClipsPerTrack}, {"tracks", Json::array()}, {"audioTracks", Json::array()}};
  for (int t = 0; t < kTracks; ++t) {
    Json track = {{"id", "track_" + std::to_string(t)}, {"clips", Json::array()}};
    for (int c = 0; c < kClipsPerTrack; ++c) {
      const int n = t * kClipsPerTrack + c;
      Json clip = {{"id", clip_id(n)},
                   {"objectType", "text"},
                   {"text", "Title " + std::to_string(n)},
                   {"left", c * 40},
                   {"duration", 30},
                   {"containers",
                    {{"transform", {{"entries", Json::array({{{"id", "p"}, {"cap", "transform.placement"}}})}}},
                     {"source", {{"entries", Json::array({{{"id", "f"}, {"cap", "text.fill"}}})}}},
                     {"effects", {{"entries", Json::array({{{"id", "g"}, {"cap", "glow"}, {"on", true}}})}}}}}};
      Json& properties = clip["properties"];
      properties["tr.p.opacity"] = {{"static", 1.0}};
      properties["tr.p.position"] = {{"static", Json::array({0.5, 0.5})}};
      properties["tr.p.rotation"] = {{"keyframes", Json::array({{{"frame", 0.0}, {"value", 0.0}, {"easing", "S-curve"}},
                                                                {{"frame", 29.0}, {"value", 90.0}}})}};
      properties["fx.g.amount"] = {{"static", 0.4}};
      track["clips"].push_back(std::move(clip));
    }
    scene["tracks"].push_back(std::move(track));
  }
  return scene;
}

// One edit of a mixed kind, each meant to change the document.
lt::engine::EditOutcome apply_edit(Json& scene, int step) {
  const std::string id = clip_id((step * 37) % (kTracks * kClipsPerTrack));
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
