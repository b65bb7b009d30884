#include <algorithm>
#include <numeric>
#include <set>

#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/tracks_and_stacking.hpp"

namespace lt::engine {

EditOutcome stack_clips(Json& scene, const std::vector<std::string>& clip_ids, std::string_view direction) {
  if (clip_ids.empty()) return refuse_edit("select at least one visual object");
  if (direction != "raise" && direction != "lower" && direction != "front" && direction != "back") {
    return refuse_edit("stack direction is raise, lower, front or back");
  }
  std::set<std::string> seen;
  std::optional<ClipPath> level;
  std::set<std::uint64_t> selected;
  for (const std::string& id : clip_ids) {
    if (!seen.insert(id).second) return refuse_edit("duplicate stacking object");
    if (clip_track_locked(scene, id)) return refuse_edit("the object's track or ancestor is locked");
    const auto path = find_clip_path(scene, id);
    if (!path) return refuse_edit("no such stacking object");
    if (path->empty()) return refuse_edit("no stacking scope");
    if (path->back().audio) return refuse_edit("audio has no visual stacking order");
    ClipPath own_level(path->begin(), path->end() - 1);
    if (!level)
      level = own_level;
    else if (*level != own_level)
      return refuse_edit("stacking objects must share one editing level");
    selected.insert(path->back().track_index);
  }
  const Json* scope = clip_at_path(scene, *level);
  const Json* tracks = scope != nullptr ? fields::array_member(*scope, "tracks") : nullptr;
  if (tracks == nullptr) return refuse_edit("no video tracks at this level");
  for (std::uint64_t index : selected) {
    const Json* track = fields::element(tracks, index);
    const Json* clips = track != nullptr ? fields::array_member(*track, "clips") : nullptr;
    if (clips == nullptr || clips->size() != 1) {
      return refuse_edit(
          "stacking needs one object on each selected track; move shared-track objects to separate tracks first");
    }
  }
  const std::size_t n = tracks->size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto sel = [&](std::size_t position) { return selected.contains(position); };
  if (direction == "raise") {
    for (std::size_t j = n; j-- > 1;) {
      if (sel(order[j - 1]) && !sel(order[j])) std::swap(order[j - 1], order[j]);
    }
  } else if (direction == "lower") {
    for (std::size_t j = 1; j < n; ++j) {
      if (sel(order[j]) && !sel(order[j - 1])) std::swap(order[j], order[j - 1]);
    }
  } else {
    const bool selected_last = direction == "front";
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return selected_last ? (!sel(a) && sel(b)) : (sel(a) && !sel(b));
    });
  }
  bool identity = true;
  for (std::size_t i = 0; i < n; ++i) {
    if (order[i] == i) continue;
    identity = false;
    if (fields::is_true((*tracks)[order[i]], "locked"))
      return refuse_edit("stacking cannot move or cross a locked track");
  }
  if (identity) return refuse_edit("already at the requested stacking position");
  Json* writable = clip_at_path_mut(scene, *level);
  if (writable == nullptr) return refuse_edit("stacking level moved");
  Json& scope_tracks = (*writable)["tracks"];
  scope_tracks = values_in_index_order(scope_tracks, order);
  return edit_done();
}

}  // namespace lt::engine
