#include <algorithm>
#include <vector>

#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/tracks_and_stacking.hpp"

namespace lt::engine {

EditOutcome stack_layer(Json& scene, std::string_view dragged_id, std::string_view target_id, bool above) {
  if (dragged_id == target_id) return refuse_edit("a layer cannot be dropped on itself");
  if (clip_track_locked(scene, dragged_id)) return refuse_edit("the object's track or ancestor is locked");
  const auto dragged = find_clip_path(scene, dragged_id);
  if (!dragged) return refuse_edit("no such stacking object");
  const auto target = find_clip_path(scene, target_id);
  if (!target) return refuse_edit("no such target object");
  if (dragged->back().audio || target->back().audio) return refuse_edit("audio has no visual stacking order");
  const ClipPath level(dragged->begin(), dragged->end() - 1);
  if (level != ClipPath(target->begin(), target->end() - 1)) {
    return refuse_edit("stacking objects must share one editing level");
  }
  const Json* tracks = path_member_mut(scene, level, "tracks");
  if (tracks == nullptr || !tracks->is_array()) return refuse_edit("no video tracks at this level");
  const std::size_t n = tracks->size();
  const std::size_t g = dragged->back().track_index;
  const std::size_t t = target->back().track_index;
  const Json* dragged_clips = g < n ? fields::array_member((*tracks)[g], "clips") : nullptr;
  if (dragged_clips == nullptr || dragged_clips->size() != 1) {
    return refuse_edit(
        "stacking needs one object on the dragged track; move shared-track objects to separate tracks first");
  }
  if (t >= n) return refuse_edit("no such track");

  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < n; ++k) {
    if (k != g) order.push_back(k);
  }
  const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), t) - order.begin());
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(above ? at + 1 : at), g);
  bool identity = true;
  for (std::size_t k = 0; k < n; ++k) identity = identity && order[k] == k;
  if (identity) return refuse_edit("already at the requested stacking position");
  for (std::size_t k = 0; k < n; ++k) {
    if (track_locked((*tracks)[k]) && order[k] != k) return refuse_edit("stacking cannot move or cross a locked track");
  }

  Json* scope = clip_at_path_mut(scene, level);
  Json* writable = scope == nullptr ? nullptr : fields::array_member(*scope, "tracks");
  if (writable == nullptr) return refuse_edit("stacking level moved");
  Json reordered = Json::array();
  for (std::size_t k : order) reordered.push_back(std::move((*writable)[k]));
  *writable = std::move(reordered);
  return edit_done();
}

}  // namespace lt::engine
