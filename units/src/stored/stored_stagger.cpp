#include <algorithm>
#include <array>
#include <cmath>

#include "lt/units/stored/exact_numbers.hpp"
#include "lt/units/stored/flat_names.hpp"
#include "lt/units/stored/property_values.hpp"
#include "lt/units/stored/stored_parts.hpp"

namespace lt::units {
namespace {

struct OrderName {
  std::string_view editing;
  std::string_view stored;
};
constexpr std::array<OrderName, 6> kStaggerOrderNames{{
    {"forward", "start"},
    {"reverse", "end"},
    {"centre", "center"},
    {"edges", "edges"},
    {"random", "random"},
    {"index", "index"},
}};

constexpr std::array<std::string_view, 3> kPlainMembers{"seed", "index", "emptySlots"};

const EntryName* find_entry(const EntryNameList& entries, std::string_view id, std::string_view container) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const EntryName& e) { return e.id == id && e.container == container; });
  return found == entries.end() ? nullptr : &*found;
}

struct KeyParts {
  std::string_view head;
  std::string_view id;
  std::string_view tail;
};

// "head.id.tail": the first dot ends the head, the last dot starts the tail.
std::optional<KeyParts> split_key(std::string_view key) {
  const auto first = key.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view rest = key.substr(first + 1);
  const auto last = rest.rfind('.');
  if (last == std::string_view::npos) return std::nullopt;
  return KeyParts{key.substr(0, first), rest.substr(0, last), rest.substr(last + 1)};
}

// Takes a member out of an object, keeping the others in their order.
std::optional<Json> take(Json& object, std::string_view name) {
  const auto found = object.find(name);
  if (found == object.end()) return std::nullopt;
  Json value = std::move(*found);
  object.erase(std::string(name));
  return value;
}

bool four_finite_numbers(const Json& value) {
  return value.is_array() && value.size() == 4 &&
         std::all_of(value.begin(), value.end(), [](const Json& n) { return n.is_number() && std::isfinite(n.get<double>()); });
}

}  // namespace

std::optional<std::string> stored_key_from_editing_key(std::string_view key, const EntryNameList& entries) {
  const auto parts = split_key(key);
  if (!parts) return std::nullopt;
  const auto container = container_of_prefix(parts->head);
  if (!container) return std::nullopt;
  const EntryName* entry = find_entry(entries, parts->id, *container);
  if (!entry) return std::nullopt;
  const auto flat = flat_key_for_param(entry->cap, parts->tail);
  if (!flat) return std::nullopt;
  return std::string(*container) + "." + std::string(parts->id) + "." + flat->flat_key;
}

std::optional<std::string> editing_key_from_stored_key(std::string_view key, const EntryNameList& entries) {
  const auto parts = split_key(key);
  if (!parts) return std::nullopt;
  const EntryName* entry = find_entry(entries, parts->id, parts->head);
  if (!entry) return std::nullopt;
  const auto param = param_for_flat_key(entry->cap, parts->tail);
  if (!param) return std::nullopt;
  const auto prefix = container_prefix_of(parts->head);
  if (!prefix) return std::nullopt;
  return std::string(*prefix) + "." + std::string(parts->id) + "." + param->param;
}

std::optional<StaggerForm> stored_stagger_from_card(const Json& members, const EntryNameList& entries) {
  if (!members.is_object()) return std::nullopt;
  Json rest = members;
  Json out = Json::object();

  const auto by = take(rest, "by");
  if (!by || !by->is_string()) return std::nullopt;
  out["level"] = *by;

  const auto order = take(rest, "order");
  if (!order || !order->is_string()) return std::nullopt;
  const auto row = std::find_if(kStaggerOrderNames.begin(), kStaggerOrderNames.end(),
                                [&](const OrderName& r) { return r.editing == order->get_ref<const std::string&>(); });
  if (row == kStaggerOrderNames.end()) return std::nullopt;
  out["from"] = row->stored;

  const auto mode = take(rest, "amountMode");
  const auto amount = take(rest, "amount");
  if (!mode || !amount || !amount->is_number() || !mode->is_string()) return std::nullopt;
  const auto& mode_text = mode->get_ref<const std::string&>();
  if (mode_text == "each") out["each"] = *amount;
  else if (mode_text == "total") out["amount"] = *amount;
  else return std::nullopt;

  for (const auto name : kPlainMembers) {
    if (auto value = take(rest, name)) out[std::string(name)] = std::move(*value);
  }

  if (const auto ease = rest.find("ease"); ease != rest.end() && four_finite_numbers(*ease)) {
    const Json& e = *ease;
    if (auto text = cubic_bezier_text(e[0].get<double>(), e[1].get<double>(), e[2].get<double>(), e[3].get<double>())) {
      out["ease"] = std::move(*text);
      rest.erase("ease");
    }
  }

  if (const auto connected = rest.find("connected"); connected != rest.end() && connected->is_array()) {
    Json keys = Json::array();
    bool all = true;
    for (const auto& key : *connected) {
      const auto stored = key.is_string() ? stored_key_from_editing_key(key.get_ref<const std::string&>(), entries) : std::nullopt;
      if (!stored) {
        all = false;
        break;
      }
      keys.push_back(*stored);
    }
    if (all) {
      out["connected"] = std::move(keys);
      rest.erase("connected");
    }
  }
  return StaggerForm{std::move(out), std::move(rest)};
}

std::optional<Json> read_stored_stagger(const Json& stored, const EntryNameList& entries) {
  if (!stored.is_object()) return std::nullopt;
  Json out = Json::object();
  if (const auto level = stored.find("level"); level != stored.end()) {
    out["by"] = *level;
    const auto from = stored.find("from");
    if (from == stored.end() || !from->is_string()) return std::nullopt;
    const auto row = std::find_if(kStaggerOrderNames.begin(), kStaggerOrderNames.end(),
                                  [&](const OrderName& r) { return r.stored == from->get_ref<const std::string&>(); });
    if (row == kStaggerOrderNames.end()) return std::nullopt;
    out["order"] = row->editing;
    const auto each = stored.find("each");
    const auto total = stored.find("amount");
    if ((each == stored.end()) == (total == stored.end())) return std::nullopt;
    out["amount"] = each != stored.end() ? *each : *total;
    out["amountMode"] = each != stored.end() ? "each" : "total";
  }
  for (const auto name : kPlainMembers) {
    if (const auto value = stored.find(name); value != stored.end()) out[std::string(name)] = *value;
  }
  if (const auto ease = stored.find("ease"); ease != stored.end() && ease->is_string()) {
    const auto handles = read_cubic_bezier_text(ease->get_ref<const std::string&>());
    if (!handles) return std::nullopt;
    out["ease"] = Json::array({(*handles)[0], (*handles)[1], (*handles)[2], (*handles)[3]});
  }
  if (const auto connected = stored.find("connected"); connected != stored.end() && connected->is_array()) {
    Json keys = Json::array();
    for (const auto& key : *connected) {
      if (!key.is_string()) return std::nullopt;
      auto editing = editing_key_from_stored_key(key.get_ref<const std::string&>(), entries);
      if (!editing) return std::nullopt;
      keys.push_back(std::move(*editing));
    }
    out["connected"] = std::move(keys);
  }
  return out;
}

}  // namespace lt::units
