#include <fmt/format.h>

#include <cmath>

#include "lt/app/ui_app/derived_state.hpp"
#include "lt/app/ui_app/row_lookups.hpp"

namespace lt::app {
namespace {

std::string track_display_name(const App& app, std::string_view track_id) {
  for (std::size_t k = 0; k < app.tracks.ids.size(); ++k) {
    if (app.tracks.ids[k] == track_id) return app.tracks.labels[k].empty() ? app.tracks.ids[k] : app.tracks.labels[k];
  }
  return std::string(track_id);
}

std::string row_name_of(const App& app, std::string_view id) {
  for (const TimelineRow& row : app.timeline_rows) {
    if (row.id == id) return row.name;
  }
  return std::string(id);
}

}  // namespace

std::string mask_span_text(const engine::ClipModel& clip) {
  std::vector<std::pair<double, double>> spans;
  for (const engine::MaskTargetModel& target : clip.maskTargets) {
    spans.insert(spans.end(), target.ranges.begin(), target.ranges.end());
  }
  if (spans.empty()) return {};
  for (const auto& span : spans) {
    // NaN never equals, so a NaN end makes the spans vary.
    if (!(span.first == spans.front().first && span.second == spans.front().second)) return "varies";
  }
  return fmt::format("{}-{}f", std::llround(spans.front().first), std::llround(spans.front().second));
}

RelationRecord relation_record_of(const App& app, const engine::SceneModel& scene, const engine::ClipModel& clip,
                                  std::size_t active) {
  RelationRecord relation;
  for (const engine::MaskTargetModel& target : clip.maskTargets) {
    relation.mask_tracks.push_back(track_display_name(app, target.trackId));
  }
  relation.mask_span = mask_span_text(clip);
  relation.mask_invert = clip.invertMask;
  if (clip.parentId) {
    for (const TimelineRow& row : app.timeline_rows) {
      if (row.id == *clip.parentId) relation.parent = row.name;
    }
  }
  const std::size_t own_track = app.timeline_rows[active].track;
  const std::string own_track_id = own_track < app.tracks.ids.size() ? app.tracks.ids[own_track] : std::string();
  for (const engine::ClipModel& other : engine::collect_scene_clips(scene)) {
    if (other.parentId == clip.id) relation.children.push_back(row_name_of(app, other.id));
    if (other.id == clip.id) continue;
    for (const engine::MaskTargetModel& target : other.maskTargets) {
      if (!own_track_id.empty() && target.trackId == own_track_id) {
        relation.masked_by.push_back(row_name_of(app, other.id));
        break;
      }
    }
  }
  return relation;
}

void apply_relation_texts(App& app, const RelationRecord& relation) {
  for (ParamRow& row : app.param_rows) {
    if (row.kind != kParamRowRelation || !row.key) continue;
    const auto dot = row.key->rfind('.');
    if (dot == std::string::npos) continue;
    if (auto text = relation_row_value(relation, row.group_word, row.key->substr(dot + 1))) row.value_text = *text;
  }
}

}  // namespace lt::app
