#pragma once
// Soloed objects: the canvas draws a copy of the scene in which every object that is neither soloed,
// nor leads to a soloed object, nor a mask is hidden. The document is never changed.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

// Hides, in place, what the solo leaves out; true when some clip here is soloed or holds one.
bool apply_layer_solo(std::vector<engine::TrackModel>& tracks, const std::vector<std::string>& solo_ids,
                      bool inside_soloed);

// 0 for no solo; else a hash of the sorted ids. A canvas scene stamp is the scene generation XOR it.
[[nodiscard]] std::uint64_t solo_stamp(const std::set<std::string>& solo);

// The soloed copy of the last scene generation and solo list asked for.
struct SoloCache {
  std::uint64_t generation = 0;
  std::vector<std::string> ids;
  std::shared_ptr<const engine::SceneModel> scene;
};
// None without a solo; else the cached copy when the generation and ids match, or a new one.
[[nodiscard]] std::shared_ptr<const engine::SceneModel> soloed_scene(SoloCache& cache, const std::set<std::string>& solo,
                                                                    std::uint64_t generation,
                                                                    const engine::SceneModel& scene);

}  // namespace lt::app
