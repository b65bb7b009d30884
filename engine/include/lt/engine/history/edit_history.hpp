#pragma once
// The undo history: whole-document snapshots of the open project, oldest first, at most 100.
//
// A snapshot is copied once, when it is recorded, and then shared by reference count: handing out
// the current document, undo, redo and writing the saved form never copy it again. Owned by the
// editor state and touched only on the UI thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::engine {

using HistorySnapshot = std::shared_ptr<const Json>;

inline constexpr std::size_t kHistoryLimit = 100;

struct EditHistory {
  std::vector<HistorySnapshot> entries;
  std::vector<std::optional<std::string>> labels;  // one per snapshot; none for an ordinary edit
  std::vector<std::uint64_t> serials;              // one per snapshot; grow with recording order
  std::uint64_t revision = 0;                      // snapshots recorded since made or read
  std::uint64_t next_serial = 0;
  std::int64_t index = -1;                         // the current snapshot; -1 when there is none
};

[[nodiscard]] EditHistory history_new();
// Records a copy of the document as the new current snapshot, dropping the redo tail.
void push_history_snapshot(EditHistory& history, const Json& document);
// Moves back (forward) one snapshot and answers its document; nullptr, with nothing moved, at the end.
[[nodiscard]] HistorySnapshot undo_snapshot(EditHistory& history);
[[nodiscard]] HistorySnapshot redo_snapshot(EditHistory& history);
[[nodiscard]] bool can_undo(const EditHistory& history);
[[nodiscard]] bool can_redo(const EditHistory& history);
[[nodiscard]] HistorySnapshot current_snapshot(const EditHistory& history);
[[nodiscard]] std::int64_t current_snapshot_serial(const EditHistory& history);
[[nodiscard]] std::size_t history_len(const EditHistory& history);
[[nodiscard]] std::int64_t history_index(const EditHistory& history);
[[nodiscard]] std::uint64_t history_revision(const EditHistory& history);
// Drops the snapshots after the position (a rolled-back transaction) and makes it current.
void truncate_history(EditHistory& history, std::int64_t position);
void label_current_snapshot(EditHistory& history, std::string_view label);
[[nodiscard]] std::optional<std::string> undo_label(const EditHistory& history);
[[nodiscard]] std::optional<std::string> redo_label(const EditHistory& history);
// Collapses what an agent step recorded since (index, revision) into its newest snapshot.
void squash_history_since(EditHistory& history, std::int64_t index_before, std::uint64_t revision_before);
// Keeps the first `keep` snapshots plus the newest; answers how many were removed.
std::size_t squash_history_tail(EditHistory& history, std::size_t keep);

// The saved form {"schema": 1, "entries", "index", "labels", "serials", "nextSerial"}.
[[nodiscard]] Json write_history_snapshot(const EditHistory& history);
[[nodiscard]] Result<EditHistory> read_history_snapshot(const Json& saved);

}  // namespace lt::engine
