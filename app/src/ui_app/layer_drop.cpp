#include "lt/app/ui_app/layer_drop.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "lt/app/ui_app/derived_state.hpp"
#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"

namespace lt::app {
namespace {

std::optional<std::size_t> row_by_id(const App& app, std::string_view id) {
  for (std::size_t k = 0; k < app.timeline_rows.size(); ++k) {
    if (app.timeline_rows[k].id == id) return k;
  }
  return std::nullopt;
}

bool track_flag(const std::vector<bool>& flags, std::size_t track) { return track < flags.size() && flags[track]; }

// Moves the track at `from` next to the track at `target` (above: in front of it) in the scene's video
// tracks, refusing to move a track across a locked one.
engine::EditOutcome move_track_next_to(Json& scene, std::size_t from, std::size_t target, bool above) {
  if (!scene.is_object() || !scene.contains("tracks") || !scene["tracks"].is_array()) {
    return engine::refuse_edit("no editing scope");
  }
  Json& tracks = scene["tracks"];
  if (from >= tracks.size() || target >= tracks.size()) return engine::refuse_edit("no such layer");
  const std::size_t low = std::min(from, target) + 1;
  const std::size_t high = std::max(from, target);
  for (std::size_t k = low; k < high; ++k) {
    if (tracks[k].is_object() && tracks[k].value("locked", false) == true) {
      return engine::refuse_edit("stacking cannot move or cross a locked track");
    }
  }
  Json moved = std::move(tracks[from]);
  tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(from));
  const std::size_t target_now = target > from ? target - 1 : target;
  const std::size_t insert_at = above ? target_now + 1 : target_now;
  if (insert_at == from) {
    tracks.insert(tracks.begin() + static_cast<std::ptrdiff_t>(from), std::move(moved));
    return engine::refuse_edit("already at the requested stacking position");
  }
  tracks.insert(tracks.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(moved));
  return engine::edit_done();
}

void select_row_by_id(App& app, std::string_view id) {
  app.active_row = row_by_id(app, id);
  app.selected_rows.clear();
  refresh_derived_state(app);
}

}  // namespace

std::optional<std::string> check_layer_drop(const App& app, std::size_t dragged, std::size_t target,
                                            DropPosition position) {
  const auto& rows = app.timeline_rows;
  if (dragged >= rows.size() || target >= rows.size()) return "no such layer";
  if (dragged == target) return "a layer cannot be dropped on itself";
  const TimelineRow& a = rows[dragged];
  const TimelineRow& b = rows[target];
  if (track_flag(app.tracks.audio, a.track) || track_flag(app.tracks.audio, b.track))
    return "audio has no stacking order";
  if (track_flag(app.tracks.locked, a.track) || track_flag(app.tracks.locked, b.track)) {
    return "a locked track cannot take part";
  }
  if (position != DropPosition::parent) {
    if (app.layer_by_parent) return "restacking is in the stack view";
    const auto sharing =
        std::count_if(rows.begin(), rows.end(), [&](const TimelineRow& r) { return r.track == a.track; });
    if (sharing > 1) return "the layer shares its track";
    if (position == DropPosition::above && a.track == b.track + 1) return "already there";
    if (position == DropPosition::below && a.track + 1 == b.track) return "already there";
    return std::nullopt;
  }
  if (a.parent_id == b.id) return "it is already its child";
  std::optional<std::size_t> walk = target;
  for (std::size_t steps = 0; walk; ++steps) {
    if (*walk == dragged || steps > rows.size()) return "that would make a loop";
    const auto& parent = rows[*walk].parent_id;
    walk = parent ? row_by_id(app, *parent) : std::nullopt;
  }
  return std::nullopt;
}

bool drop_layer(App& app, std::string_view layer, std::string_view target, std::string_view position) {
  const auto dragged_row = row_by_id(app, layer);
  const auto target_row = row_by_id(app, target);
  if (!dragged_row || !target_row) {
    app.reply = "no such layer";
    return false;
  }
  const DropPosition kind = position == "above"   ? DropPosition::above
                            : position == "below" ? DropPosition::below
                                                  : DropPosition::parent;
  if (auto refusal = check_layer_drop(app, *dragged_row, *target_row, kind)) {
    app.reply = "unchanged: " + *refusal;
    return false;
  }
  const std::string dragged_id(layer);
  const std::string target_label = app.timeline_rows[*target_row].id;
  if (kind == DropPosition::parent) {
    const auto outcome = apply_scene_edit(
        app, [&](Json& scene) { return engine::set_clip_parent(scene, dragged_id, std::string(target)); });
    if (!outcome.changed) return false;
    select_row_by_id(app, dragged_id);
    app.reply = "parented to " + target_label;
    return true;
  }
  if (!app.document) {
    app.reply = "no document";
    return false;
  }
  const std::size_t from = app.timeline_rows[*dragged_row].track;
  const std::size_t to = app.timeline_rows[*target_row].track;
  const auto outcome = apply_scene_edit(
      app, [&](Json& scene) { return move_track_next_to(scene, from, to, kind == DropPosition::above); });
  if (!outcome.changed) {
    app.reply = "unchanged: " + outcome.message;
    return false;
  }
  select_row_by_id(app, dragged_id);
  app.reply = fmt::format("stacked {}", position);
  return true;
}

}  // namespace lt::app
