#include "lt/app/canvas_draw/layer_solo.hpp"

#include <algorithm>

namespace lt::app {

bool apply_layer_solo(std::vector<engine::TrackModel>& tracks, const std::vector<std::string>& solo_ids,
                      bool inside_soloed) {
  bool matched = false;
  for (engine::TrackModel& track : tracks) {
    for (engine::ClipModel& clip : track.clips) {
      if (inside_soloed) {
        matched = apply_layer_solo(clip.tracks, solo_ids, true) || matched;
        continue;
      }
      if (std::find(solo_ids.begin(), solo_ids.end(), clip.id) != solo_ids.end()) {
        apply_layer_solo(clip.tracks, solo_ids, true);
        matched = true;
        continue;
      }
      if (apply_layer_solo(clip.tracks, solo_ids, false)) {
        matched = true;
      } else if (!clip.asMask) {
        clip.hidden = true;
      }
    }
  }
  return matched;
}

std::uint64_t solo_stamp(const std::set<std::string>& solo) {
  if (solo.empty()) return 0;
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  // A std::set of strings is already in byte order.
  for (const std::string& id : solo) {
    for (const char b : id) h = (h ^ static_cast<unsigned char>(b)) * 0x100000001B3ULL;
  }
  return h;
}

std::shared_ptr<const engine::SceneModel> soloed_scene(SoloCache& cache, const std::set<std::string>& solo,
                                                       std::uint64_t generation, const engine::SceneModel& scene) {
  if (solo.empty()) return nullptr;
  std::vector<std::string> ids(solo.begin(), solo.end());
  if (cache.scene && cache.generation == generation && cache.ids == ids) return cache.scene;
  auto copy = std::make_shared<engine::SceneModel>(scene);
  apply_layer_solo(copy->tracks, ids, false);
  cache = SoloCache{generation, std::move(ids), std::move(copy)};
  return cache.scene;
}

}  // namespace lt::app
