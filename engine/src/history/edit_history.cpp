#include "lt/engine/history/edit_history.hpp"

#include <algorithm>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"

namespace lt::engine {
namespace {

constexpr std::uint64_t kSignedLimit = std::uint64_t{1} << 63;

void cut_to(EditHistory& history, std::size_t length) {
  if (history.entries.size() > length) history.entries.resize(length);
  if (history.labels.size() > length) history.labels.resize(length);
  if (history.serials.size() > length) history.serials.resize(length);
}

std::int64_t last_position(const EditHistory& history) { return static_cast<std::int64_t>(history.entries.size()) - 1; }

bool index_in_entries(const EditHistory& history, std::int64_t at) {
  return at >= 0 && at < static_cast<std::int64_t>(history.entries.size());
}

// An integer in the saved form: unsigned below 2^63, or signed.
std::optional<std::int64_t> saved_integer(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) {
    const auto v = value->get<std::uint64_t>();
    if (v >= kSignedLimit) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::uint64_t> saved_count(const Json* value) {
  const auto v = saved_integer(value);
  if (!v || *v < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*v);
}

}  // namespace

EditHistory history_new() { return EditHistory{}; }

void push_history_snapshot(EditHistory& history, const Json& document) {
  const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(history.index + 1, 0)),
                                                 history.entries.size());
  cut_to(history, keep);
  history.entries.push_back(std::make_shared<const Json>(document));
  history.labels.emplace_back();
  history.serials.push_back(history.next_serial);
  ++history.revision;
  ++history.next_serial;
  if (history.entries.size() > kHistoryLimit) {
    history.entries.erase(history.entries.begin());
    history.labels.erase(history.labels.begin());
    history.serials.erase(history.serials.begin());
  }
  history.index = last_position(history);
}

HistorySnapshot undo_snapshot(EditHistory& history) {
  if (history.index <= 0 || !index_in_entries(history, history.index - 1)) return nullptr;
  --history.index;
  return history.entries[static_cast<std::size_t>(history.index)];
}

HistorySnapshot redo_snapshot(EditHistory& history) {
  if (!can_redo(history)) return nullptr;
  ++history.index;
  return history.entries[static_cast<std::size_t>(history.index)];
}

bool can_undo(const EditHistory& history) { return history.index > 0; }

bool can_redo(const EditHistory& history) { return !history.entries.empty() && history.index < last_position(history); }

HistorySnapshot current_snapshot(const EditHistory& history) {
  return index_in_entries(history, history.index) ? history.entries[static_cast<std::size_t>(history.index)] : nullptr;
}

std::int64_t current_snapshot_serial(const EditHistory& history) {
  if (history.index < 0 || history.index >= static_cast<std::int64_t>(history.serials.size())) return -1;
  return static_cast<std::int64_t>(history.serials[static_cast<std::size_t>(history.index)]);
}

std::size_t history_len(const EditHistory& history) { return history.entries.size(); }
std::int64_t history_index(const EditHistory& history) { return history.index; }
std::uint64_t history_revision(const EditHistory& history) { return history.revision; }

void truncate_history(EditHistory& history, std::int64_t position) {
  const std::int64_t a = std::max<std::int64_t>(position, -1);
  if (a >= history.index) return;
  cut_to(history, static_cast<std::size_t>(a + 1));
  history.index = a;
}

void label_current_snapshot(EditHistory& history, std::string_view label) {
  if (history.index < 0 || history.index >= static_cast<std::int64_t>(history.labels.size())) return;
  history.labels[static_cast<std::size_t>(history.index)] = std::string(label);
}

std::optional<std::string> undo_label(const EditHistory& history) {
  if (history.index <= 0 || history.index >= static_cast<std::int64_t>(history.labels.size())) return std::nullopt;
  return history.labels[static_cast<std::size_t>(history.index)];
}

std::optional<std::string> redo_label(const EditHistory& history) {
  if (!can_redo(history)) return std::nullopt;
  const auto next = static_cast<std::size_t>(history.index + 1);
  return next < history.labels.size() ? history.labels[next] : std::nullopt;
}

void squash_history_since(EditHistory& history, std::int64_t index_before, std::uint64_t revision_before) {
  if (index_before < 0 || history.index != last_position(history)) return;
  const std::uint64_t recorded = history.revision >= revision_before ? history.revision - revision_before : 0;
  const std::size_t n = history.entries.size();
  if (recorded >= n) return;
  squash_history_tail(history, n - static_cast<std::size_t>(recorded));
}

std::size_t squash_history_tail(EditHistory& history, std::size_t keep) {
  const std::size_t n = history.entries.size();
  if (keep > n || n - keep < 2) return 0;
  HistorySnapshot newest = history.entries.back();
  const std::uint64_t newest_serial = history.serials.back();
  cut_to(history, keep);
  history.entries.push_back(std::move(newest));
  history.labels.emplace_back();
  history.serials.push_back(newest_serial);
  history.index = last_position(history);
  return n - keep - 1;
}

Json write_history_snapshot(const EditHistory& history) {
  Json saved = Json::object();
  saved["schema"] = std::uint64_t{1};
  Json entries = Json::array();
  for (const HistorySnapshot& entry : history.entries) entries.push_back(entry ? *entry : Json(nullptr));
  saved["entries"] = std::move(entries);
  saved["index"] = history.entries.empty() ? std::int64_t{-1} : history.index;
  Json labels = Json::array();
  for (const auto& label : history.labels) labels.push_back(label ? Json(*label) : Json(nullptr));
  saved["labels"] = std::move(labels);
  Json serials = Json::array();
  for (std::uint64_t serial : history.serials) serials.push_back(serial);
  saved["serials"] = std::move(serials);
  saved["nextSerial"] = history.next_serial;
  return saved;
}

Result<EditHistory> read_history_snapshot(const Json& saved) {
  const Json* schema = find_member(saved, "schema");
  if (schema == nullptr || !schema->is_number_unsigned() || schema->get<std::uint64_t>() != 1) {
    return failure("unsupported history snapshot");
  }
  const Json* entries = fields::array_member(saved, "entries");
  if (entries == nullptr) return failure("history entries must be an array");
  const auto index = saved_integer(find_member(saved, "index"));
  if (!index) return failure("history index must be an integer");
  const bool entries_fit = entries->size() <= kHistoryLimit &&
                           std::all_of(entries->begin(), entries->end(), [](const Json& e) { return e.is_object(); });
  if (!entries_fit) return failure("history snapshot exceeds limits or has an invalid document");
  const auto count = static_cast<std::int64_t>(entries->size());
  const bool index_fits = count > 0 ? (*index >= 0 && *index < count) : (*index == -1 || *index == 0);
  if (!index_fits) return failure("history index is outside its entries");

  EditHistory history;
  history.index = *index;
  const std::size_t n = entries->size();
  const Json* labels = fields::array_member(saved, "labels");
  history.labels = labels != nullptr && labels->size() == n ? read_history_labels(*labels)
                                                            : std::vector<std::optional<std::string>>(n);
  const Json* serials = fields::array_member(saved, "serials");
  bool serials_usable = serials != nullptr && serials->size() == n;
  if (serials_usable) {
    for (const Json& serial : *serials) {
      const auto value = saved_count(&serial);
      if (!value) {
        serials_usable = false;
        break;
      }
      history.serials.push_back(*value);
    }
  }
  if (!serials_usable) {
    history.serials.clear();
    for (std::size_t i = 0; i < n; ++i) history.serials.push_back(i);
  }
  const std::uint64_t after_largest =
      history.serials.empty() ? 0 : *std::max_element(history.serials.begin(), history.serials.end()) + 1;
  history.next_serial = std::max(saved_count(find_member(saved, "nextSerial")).value_or(0), after_largest);
  history.entries = shared_history_entries(*entries);
  return history;
}

}  // namespace lt::engine
