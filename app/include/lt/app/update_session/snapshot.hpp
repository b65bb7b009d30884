#pragma once
// The editor session written before an update restart and read back by the restarted editor: 30
// members in a fixed order. The members held as free JSON values are not looked into here; the
// restore reads them part by part afterwards.
//
// Reading accepts an object (members by name, others skipped; `project`, `popups` and the optional
// members may be left out) or an array of the members in order (only `project` and `popups` may be
// missing at its end). The restore wraps a refusal as "Invalid editor recovery snapshot: {message}".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lt/app/clipboard/editor_clipboard.hpp"
#include "lt/app/update_session/session_records.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::session {

struct Snapshot {
  std::uint32_t schema = 0;
  Json project;
  Json popups;
  Json key_selection;
  Phase delivery_phase = Phase::Idle;
  std::optional<OutputReceipt> delivery_receipt;
  std::optional<std::filesystem::path> last_export_job;
  std::optional<Json> document;
  std::optional<std::filesystem::path> path;
  std::string scene_pointer;
  std::optional<std::string> timeline_id;
  std::vector<std::string> entered;
  std::vector<Edge> comp_stack;
  std::vector<std::string> selection;
  Json history;
  bool dirty = false;
  std::set<std::string> dirty_ids;
  std::optional<std::int64_t> saved_at;
  Json preferences;
  Json view;
  Json library;
  Json deliver;
  Json export_settings;  // the member "export"
  Json transfer;
  Editing editing;
  std::optional<Json> editing_row;
  std::optional<Json> picker_row;
  std::optional<Json> font_row;
  clipboard::Clipboard clipboard;
  std::uint64_t source_epoch = 0;

  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

[[nodiscard]] Result<Snapshot> read_snapshot(const Json& value);
// Refused when a path is not UTF-8 or a number of a typed member is not finite.
[[nodiscard]] Result<Json> write_snapshot(const Snapshot& snapshot);

}  // namespace lt::app::session
