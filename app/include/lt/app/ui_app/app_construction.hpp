#pragma once
// Building the editor state: every field at its initial value (`new_app`), then the working state with
// the parameter registry, the preferences and the autosave session (`build_app_state`). Neither fails:
// every file read has a fallback.
#include <cstdint>
#include <string>

#include "lt/app/ui_app/app.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

// `synthetic_clips` 0 in normal use; a positive count fills the timeline with fixture rows.
[[nodiscard]] App new_app(std::uint64_t synthetic_clips);
[[nodiscard]] App build_app_state(std::string ui_font_bytes, std::uint64_t synthetic_clips);

// Rows of schema/registry.json, else of the copy carried in the program.
[[nodiscard]] engine::ParamCatalogue load_param_registry();

// Track lists for `video` video tracks followed by `audio` audio tracks, named "fixture_track_{}".
[[nodiscard]] TrackLists fixture_track_lists(std::size_t video, std::size_t audio);

// Takes over a read scene: tracks, timeline rows, ppf, duration, work area, size and rate.
void adopt_scene_model(App& app, const engine::SceneModel& scene);
// Replaces the read view of the active composition (the scene counter moves on).
void replace_scene(App& app, std::shared_ptr<const engine::SceneModel> scene);
// Increments on every scene replacement; a frame draw compares it to notice a new scene.
[[nodiscard]] std::uint64_t scene_counter();

}  // namespace lt::app
