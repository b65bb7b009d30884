#include "lt/app/ui_app/object_selection.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "lt/app/ui_app/derived_state.hpp"

namespace lt::app {
namespace {

std::optional<std::size_t> row_with_id(const App& app, std::string_view id) {
  for (std::size_t k = 0; k < app.timeline_rows.size(); ++k) {
    if (app.timeline_rows[k].id == id) return k;
  }
  return std::nullopt;
}

bool held_elsewhere(const App& app, std::string_view id) {
  if (app.scene == nullptr) return false;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(*app.scene)) {
    if (clip.id == id) return true;
  }
  return false;
}

bool on_locked_track(const App& app, std::size_t row) {
  const std::size_t track = app.timeline_rows[row].track;
  return track < app.tracks.locked.size() && app.tracks.locked[track];
}

}  // namespace

Result<void> select_objects_by_id(App& app, std::span<const std::string> ids) {
  std::vector<std::size_t> rows;
  rows.reserve(ids.size());
  for (const std::string& id : ids) {
    auto row = row_with_id(app, id);
    if (!row) {
      if (held_elsewhere(app, id)) {
        return failure(
            fmt::format("object {} is outside the current editing scope; use layer.select with layer={}, or "
                        "enter its containing group with object.enter",
                        id, id));
      }
      return failure(fmt::format("no object with id {}", id));
    }
    rows.push_back(*row);
  }
  app.active_row.reset();
  app.selected_rows.clear();
  for (std::size_t row : rows) {
    if (on_locked_track(app, row)) continue;
    if (app.active_row == row || std::ranges::find(app.selected_rows, row) != app.selected_rows.end()) continue;
    if (!app.active_row) {
      app.active_row = row;
    } else {
      app.selected_rows.push_back(row);
    }
  }
  refresh_derived_state(app);
  return {};
}

}  // namespace lt::app
