#pragma once
// Edits of the open project as undo steps.
//
// A single edit records one snapshot (`apply_scene_edit`). A run of edits inside an EditTransaction
// (an agent step, a batch, a named-command run) becomes exactly one undo step when it is committed, or is
// undone completely when it is rolled back: the document, the history and the unsaved flag are then
// exactly as they were when it opened. A committed run that changed nothing adds no undo step.
//
//   history  A B [C]         begin        (C current, position 2)
//   edits    A B C d e [f]   inside       (three snapshots recorded)
//   commit   A B C [f]       one step     (returns 3)
//   rollback A B [C]         as at begin
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lt/app/ui_app/app.hpp"
#include "lt/engine/document_edits/edit_outcome.hpp"

namespace lt::app {

// Opens a transaction; false (and nothing changes) when one is already open.
bool begin_edit_transaction(App& app);
// Closes the open transaction as one undo step; the number of snapshots the work recorded, or none
// when no transaction was open.
std::optional<std::uint64_t> commit_edit_transaction(App& app);
// Puts the document, the history and the unsaved flag back as they were at open; false when none was open.
bool roll_back_edit_transaction(App& app);

// Phases of a touchpad gesture: 0 started, 1 moved, 2 ended, 3 cancelled.
void finish_gesture_edit(App& app, std::uint8_t phase);

// Runs one document edit on a copy of the active scene and, when it changed something, puts the copy in
// place and records it (unsaved, one undo snapshot, view re-derived). A refusal leaves the App untouched
// and its sentence in `reply`. An edit that leaves the scene unreadable is taken back and refused with
// "the document stopped parsing - edit REJECTED".
using SceneEdit = std::function<engine::EditOutcome(Json& scene)>;
engine::EditOutcome apply_scene_edit(App& app, const SceneEdit& edit);

// The bookkeeping after the document was changed in place: pending tool-default writes applied (to the
// project and the user's own defaults), unsaved, caches stale ("project" and the open composition), one
// undo snapshot, view re-derived.
void commit_document_change(App& app);

// Undoes an edit that re-derivation rejected (`document_rejected`): the history as it was before the
// edit, the document of its current snapshot (unless the caller has put the document back itself), the
// unsaved flag; the view is re-derived and the reply kept.
void take_back_rejected_edit(App& app, engine::EditHistory history_before, bool unsaved_before,
                             bool document_restored = false);

// Queues a tool default ("<cap>.<param>", none clears it) for the next commit_document_change on this thread.
void queue_tool_default_write(std::string key, std::optional<Json> value);

}  // namespace lt::app
