#include "stored_stack.hpp"

#include <algorithm>
#include <map>

#include "lt/units/stored/flat_names.hpp"
#include "lt/units/stored/property_values.hpp"
#include "lt/units/stored/stored_parts.hpp"

namespace lt::units {
namespace {

bool is_named_entry(const Json& entry) {
  if (!entry.is_object()) return false;
  const auto id = entry.find("id");
  const auto cap = entry.find("cap");
  return id != entry.end() && id->is_string() && cap != entry.end() && cap->is_string();
}

const Json* entries_array(const Json& container, bool stored_form) {
  if (stored_form) return container.is_array() ? &container : nullptr;
  if (!container.is_object()) return nullptr;
  const auto entries = container.find("entries");
  return (entries != container.end() && entries->is_array()) ? &*entries : nullptr;
}

// Name -> compact text, the order not counted.
std::map<std::string, std::string> member_texts(const Json& object) {
  std::map<std::string, std::string> texts;
  for (auto it = object.begin(); it != object.end(); ++it) texts[it.key()] = compact_json_text(*it);
  return texts;
}

// Takes the Stagger card's flat form when its read-back gives the card's members again.
void flatten_stagger(Json& rest, Json& stored_entry, const EntryNameList& entries) {
  auto form = stored_stagger_from_card(rest, entries);
  if (!form) return;
  const auto read_back = read_stored_stagger(form->stored, entries);
  if (!read_back) return;
  Json combined = form->leftover;
  for (auto it = read_back->begin(); it != read_back->end(); ++it) combined[it.key()] = *it;
  if (member_texts(combined) != member_texts(rest)) return;
  for (auto it = form->stored.begin(); it != form->stored.end(); ++it) stored_entry[it.key()] = *it;
  rest = std::move(form->leftover);
}

// One parameter under its flat key, or none when it must stay among the entry's raw params.
std::optional<std::pair<std::string, Json>> flatten_param(const std::string& cap, const std::string& param, const Json& property,
                                                          StoredValueContext context) {
  const auto row = flat_key_for_param(cap, param);
  if (!row) return std::nullopt;
  context.exact = true;
  auto stored = store_property_value(property, row->kind, context);
  if (!stored) {
    context.exact = false;
    stored = store_property_value(property, row->kind, context);
    if (!stored || !stored->is_object()) return std::nullopt;
    (*stored)["x-raw"] = property;
  }
  if (!stored->is_object()) return std::nullopt;
  if (row->kind != ConversionKind::Copy) {
    auto positions = integer_positions(property);
    if (!positions) return std::nullopt;
    if (!positions->empty()) (*stored)["x-int"] = std::move(*positions);
  }
  return std::make_pair(row->flat_key, std::move(*stored));
}

std::vector<std::string_view> expected_entry_order(const Json& rest, bool stagger) {
  std::vector<std::string_view> names{"id", "cap", "on"};
  std::vector<std::string_view> rest_names;
  for (auto it = rest.begin(); it != rest.end(); ++it) rest_names.push_back(it.key());
  if (stagger) std::sort(rest_names.begin(), rest_names.end());
  names.insert(names.end(), rest_names.begin(), rest_names.end());
  return names;
}

}  // namespace

EntryNameList entry_names_of(const Json& containers, bool stored_form) {
  EntryNameList names;
  if (!containers.is_object()) return names;
  for (auto container = containers.begin(); container != containers.end(); ++container) {
    const Json* entries = entries_array(*container, stored_form);
    if (!entries) continue;
    for (const auto& entry : *entries) {
      if (!is_named_entry(entry)) continue;
      names.push_back({entry["id"].get<std::string>(), container.key(), entry["cap"].get<std::string>()});
    }
  }
  return names;
}

EntryKeyList entry_keys_of(const EntryNameList& entries) {
  EntryKeyList keys;
  keys.reserve(entries.size());
  for (const auto& entry : entries) {
    keys.push_back({std::string(container_prefix_of(entry.container).value_or("")), entry.id, entry.cap});
  }
  return keys;
}

std::optional<Json> integer_positions(const Json& property) {
  std::vector<const Json*> numbers;
  if (const auto value = property.find("static"); value != property.end()) {
    if (!collect_value_numbers(*value, numbers)) return std::nullopt;
  }
  if (const auto keyframes = property.find("keyframes"); keyframes != property.end() && keyframes->is_array()) {
    for (const auto& keyframe : *keyframes) {
      if (!keyframe.is_object()) continue;
      if (const auto value = keyframe.find("value"); value != keyframe.end()) {
        if (!collect_value_numbers(*value, numbers)) return std::nullopt;
      }
    }
  }
  Json positions = Json::array();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i]->is_number_integer()) positions.push_back(i);
  }
  return positions;
}

std::optional<StoredStack> write_stored_stack(const Json& containers, const Json* properties, const StoredValueContext& context) {
  StoredStack out;
  out.entries = entry_names_of(containers, false);
  out.keyed_entries = entry_keys_of(out.entries);
  for (auto container = containers.begin(); container != containers.end(); ++container) {
    const auto prefix = container_prefix_of(container.key());
    if (!prefix || !container->is_object()) return std::nullopt;
    const Json* entries = entries_array(*container, false);
    if (!entries) return std::nullopt;
    Json stored_entries = Json::array();
    for (const auto& entry : *entries) {
      if (!is_named_entry(entry)) return std::nullopt;
      const auto& id = entry["id"].get_ref<const std::string&>();
      const auto& cap = entry["cap"].get_ref<const std::string&>();
      out.caps.push_back(cap);

      Json stored = Json::object();
      stored["id"] = id;
      stored["cap"] = cap;
      if (const auto on = entry.find("on"); on != entry.end()) stored["on"] = *on;
      Json rest = Json::object();
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() != "id" && it.key() != "cap" && it.key() != "on") rest[it.key()] = *it;
      }
      const bool stagger = cap == "stagger";
      auto order_note = member_order_note(entry, expected_entry_order(rest, stagger));
      if (stagger) flatten_stagger(rest, stored, out.entries);

      Json params = Json::object();
      Json raw_params = Json::object();
      if (properties) {
        const std::string key_prefix = std::string(*prefix) + "." + id + ".";
        for (auto property = properties->begin(); property != properties->end(); ++property) {
          if (!property.key().starts_with(key_prefix)) continue;
          out.used_keys.insert(property.key());
          const std::string param = property.key().substr(key_prefix.size());
          if (auto flat = flatten_param(cap, param, *property, context)) params[flat->first] = std::move(flat->second);
          else raw_params[param] = *property;
        }
      }
      if (!params.empty()) stored["params"] = std::move(params);

      Json legacy = Json::object();
      if (order_note) legacy["order"] = std::move(*order_note);
      if (!rest.empty()) legacy["entry"] = std::move(rest);
      if (!raw_params.empty()) legacy["params"] = std::move(raw_params);
      if (!legacy.empty()) stored["x-legacy"] = std::move(legacy);
      stored_entries.push_back(std::move(stored));
    }
    out.stack[container.key()] = std::move(stored_entries);
    if (const auto promoted = container->find("promoted"); promoted != container->end()) out.promoted[container.key()] = *promoted;
    Json others = Json::object();
    for (auto it = container->begin(); it != container->end(); ++it) {
      if (it.key() != "entries" && it.key() != "promoted") others[it.key()] = *it;
    }
    if (!others.empty()) out.containers[container.key()] = std::move(others);
  }
  return out;
}

}  // namespace lt::units
