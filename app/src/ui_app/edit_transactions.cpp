#include "lt/app/ui_app/edit_transactions.hpp"

#include <utility>
#include <vector>

#include "lt/app/persistence/preferences_store.hpp"
#include "lt/app/ui_app/derived_state.hpp"
#include "lt/engine/document_edits/compositions.hpp"
#include "lt/engine/history/edit_history.hpp"

namespace lt::app {

bool begin_edit_transaction(App& app) {
  if (app.edit_transaction) return false;
  app.edit_transaction = EditTransaction{app.document, engine::history_index(app.history), app.unsaved_changes};
  // The copy shares the snapshot documents; only the lists of references are copied.
  app.history_before_transaction = app.history;
  return true;
}

std::optional<std::uint64_t> commit_edit_transaction(App& app) {
  if (!app.edit_transaction) return std::nullopt;
  EditTransaction transaction = std::move(*app.edit_transaction);
  app.edit_transaction.reset();
  std::optional<engine::EditHistory> before = std::move(app.history_before_transaction);
  app.history_before_transaction.reset();
  // Counted by recordings, not by positions: a full history keeps its position while it records.
  const std::int64_t recorded = before ? static_cast<std::int64_t>(app.history.revision - before->revision)
                                       : engine::history_index(app.history) - transaction.history_index;
  const std::uint64_t count = recorded > 0 ? static_cast<std::uint64_t>(recorded) : 0;

  if (before) {
    app.history = std::move(*before);
  } else {
    engine::truncate_history(app.history, transaction.history_index);
  }
  if (transaction.document) {
    const Json& current = app.document ? *app.document : *transaction.document;
    // A run that changed nothing adds no undo step and cannot make the project unsaved (a save inside
    // it may still have made it saved).
    // Loose equality first: it settles the usual case, a changed document, without writing either out.
    if (current == *transaction.document && strict_equal(current, *transaction.document)) {
      app.unsaved_changes = app.unsaved_changes && transaction.unsaved;
    } else {
      engine::push_history_snapshot(app.history, current);
    }
  }
  return count;
}

bool roll_back_edit_transaction(App& app) {
  if (!app.edit_transaction) return false;
  EditTransaction transaction = std::move(*app.edit_transaction);
  app.edit_transaction.reset();
  std::optional<engine::EditHistory> before = std::move(app.history_before_transaction);
  app.history_before_transaction.reset();
  if (before) {
    app.history = std::move(*before);
  } else {
    engine::truncate_history(app.history, transaction.history_index);
  }
  app.document = std::move(transaction.document);
  app.unsaved_changes = transaction.unsaved;
  reproject_document(app);
  return true;
}

void finish_gesture_edit(App& app, std::uint8_t phase) {
  if (phase < 2) return;
  if (app.document) engine::push_history_snapshot(app.history, *app.document);
  refresh_derived_state(app);
}

namespace {

struct ToolDefaultWrite {
  std::string key;
  std::optional<Json> value;
};

std::vector<ToolDefaultWrite>& tool_default_queue() {
  thread_local std::vector<ToolDefaultWrite> queue;
  return queue;
}

// The id of the composition whose scene is open, for its cache scope.
std::optional<std::string> open_comp_id(const App& app) {
  if (!app.document || app.scene_path.size() < 7 || !app.scene_path.ends_with("/scene")) return std::nullopt;
  const Json* comp =
      json_at_pointer(*app.document, std::string_view(app.scene_path).substr(0, app.scene_path.size() - 6));
  const Json* id = comp ? find_member(*comp, "id") : nullptr;
  if (id == nullptr || !id->is_string()) return std::nullopt;
  return id->get<std::string>();
}

}  // namespace

void queue_tool_default_write(std::string key, std::optional<Json> value) {
  tool_default_queue().push_back(ToolDefaultWrite{std::move(key), std::move(value)});
}

void commit_document_change(App& app) {
  std::vector<ToolDefaultWrite> writes = std::exchange(tool_default_queue(), {});
  for (const ToolDefaultWrite& write : writes) {
    // The project's rung takes what it accepts; the user's own default is kept either way.
    if (app.document) (void)engine::set_tool_default(*app.document, write.key, write.value);
    set_user_tool_default(app.prefs, write.key, write.value);
  }
  app.unsaved_changes = true;
  app.stale_scopes.insert("project");
  if (auto comp = open_comp_id(app)) app.stale_scopes.insert("comp:" + *comp);
  if (app.document) engine::push_history_snapshot(app.history, *app.document);
  reproject_document(app);
}

void take_back_rejected_edit(App& app, engine::EditHistory history_before, bool unsaved_before,
                             bool document_restored) {
  const std::string reply = app.reply;
  app.history = std::move(history_before);
  // Every recorded edit leaves the document equal to the current snapshot, so that is the document as it was.
  if (!document_restored) {
    if (engine::HistorySnapshot snapshot = engine::current_snapshot(app.history)) app.document = *snapshot;
  }
  app.unsaved_changes = unsaved_before;
  app.document_rejected = false;
  reproject_document(app);
  app.reply = reply;
}

engine::EditOutcome apply_scene_edit(App& app, const SceneEdit& edit) {
  if (!app.document) {
    app.reply = "open a project first";
    return engine::refuse_edit(app.reply);
  }
  const Json* scene = json_at_pointer(*app.document, app.scene_path);
  if (scene == nullptr) {
    app.reply = "there is no composition";
    return engine::refuse_edit(app.reply);
  }
  // The edit works on a copy, so a refusal part-way through cannot leave a half-edited document behind.
  Json edited = *scene;
  engine::EditOutcome outcome = edit(edited);
  if (!outcome.changed) {
    app.reply = outcome.message;
    return outcome;
  }
  engine::EditHistory history_before = app.history;
  const bool unsaved_before = app.unsaved_changes;
  app.document_rejected = false;
  // After the swap `edited` holds the scene as it was, for a rejected edit to put back exactly.
  std::swap(*json_at_pointer(*app.document, app.scene_path), edited);
  commit_document_change(app);
  if (app.document_rejected) {
    if (Json* scene_now = json_at_pointer(*app.document, app.scene_path)) *scene_now = std::move(edited);
    take_back_rejected_edit(app, std::move(history_before), unsaved_before, true);
    return engine::refuse_edit(app.reply);
  }
  return outcome;
}

}  // namespace lt::app
