#pragma once
// Rebuilding what the editor derives from the document after every change, in three phases:
//   1. what needs no selected object: timeline markers and cuts, Properties rows, the scroll limit;
//   2. the selected object's card: its JSON, links and their statuses, card rows with values at the playhead;
//   3. the card search hits and the card of defaults for new objects.
// Phases 2 and 3 run only while an object is active, a project is open and the active scene is found.
// The refresh never edits the document.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_app/row_lookups.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

void refresh_derived_state(App& app);
// Re-reads the active composition from the document into the read view and the timeline rows, then
// refreshes the derived state. The selection keeps the rows whose ids still exist. When the open scene is
// missing or no longer reads, the view keeps the previous scene, the reply says so ("the document stopped
// parsing - edit REJECTED") and `document_rejected` is raised; the document itself is not touched here.
void reproject_document(App& app);

// Grows by one each time a new scene is adopted, so readers on other threads notice a changed scene.
[[nodiscard]] std::atomic<std::uint64_t>& scene_generation_counter();
[[nodiscard]] std::uint64_t scene_generation();

[[nodiscard]] std::vector<TransitionMarker> collect_transition_markers(const engine::SceneModel& scene);
[[nodiscard]] std::vector<ClipCut> collect_clip_cuts(const engine::SceneModel& scene);

// The first object, depth first, whose "id" is `id` and which has a "duration".
[[nodiscard]] const Json* find_object_json(const Json& scope, std::string_view id);

// The parameter card of one object: a row per shipped registry parameter of each of its entries.
[[nodiscard]] std::vector<ParamRow> rebuild_basement(const Json& object, const engine::ClipModel* clip,
                                                     const engine::ParamCatalogue& registry, std::string_view kind,
                                                     const UserPrefs& prefs, std::string_view query);
// The card of defaults for new objects of a kind (and shape kind).
[[nodiscard]] std::vector<ParamRow> build_defaults_rows(const engine::ParamCatalogue& registry, std::string_view kind,
                                                        std::string_view shape_kind, const UserPrefs& prefs);
// The card's text for a value.
[[nodiscard]] std::string param_value_text(const Json& value);
// Hits of search words among card rows; each scores how well its best field matched.
void card_search_hits(const std::vector<std::string>& words, const std::vector<ParamRow>& rows, std::size_t row_index,
                      std::string_view object_name, std::vector<CardSearchHit>& into);

// The mask spans of a clip as "12-48f", "varies" when they differ, or empty without spans.
[[nodiscard]] std::string mask_span_text(const engine::ClipModel& clip);
// Parent, children, mask tracks and masked-by objects of the active object, by their shown names.
[[nodiscard]] RelationRecord relation_record_of(const App& app, const engine::SceneModel& scene,
                                                const engine::ClipModel& clip, std::size_t active);
// The value texts of the relation rows among the card rows.
void apply_relation_texts(App& app, const RelationRecord& relation);

// (label, kind, shape kind) of the defaults card, indexed by the card's kind choice (past the end: the last).
struct DefaultsKind {
  std::string_view label;
  std::string_view kind;
  std::string_view shape_kind;
};
[[nodiscard]] const DefaultsKind& defaults_kind_at(std::size_t index);

}  // namespace lt::app
