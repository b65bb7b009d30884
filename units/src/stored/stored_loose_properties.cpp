#include <algorithm>
#include <array>

#include "lt/units/stored/stored_parts.hpp"

namespace lt::units {

const Json* placement_property(const Json& properties, const EntryKeyList& entries, std::string_view name) {
  struct LegacyName {
    std::string_view name;
    std::string_view param;
  };
  static constexpr std::array<LegacyName, 7> kPlacementLegacyNames{{
      {"center", "position"},
      {"size", "scaleUniform"},
      {"scaleX", "scaleX"},
      {"scaleY", "scaleY"},
      {"angle", "rotation"},
      {"anchor", "anchor"},
      {"blend", "opacity"},
  }};
  const auto legacy = std::find_if(kPlacementLegacyNames.begin(), kPlacementLegacyNames.end(),
                                   [&](const LegacyName& row) { return row.name == name; });
  if (legacy == kPlacementLegacyNames.end() || !properties.is_object()) return nullptr;
  const auto entry = std::find_if(entries.begin(), entries.end(), [](const EntryKey& e) { return e.cap == "transform.placement"; });
  if (entry == entries.end()) return nullptr;
  const auto property = properties.find(entry->prefix + "." + entry->id + "." + std::string(legacy->param));
  return property == properties.end() ? nullptr : &*property;
}

std::optional<LooseForm> stored_loose_properties(const Json& loose, const Json& properties, const EntryKeyList& entries) {
  if (!loose.is_object()) return std::nullopt;
  Json order = Json::array();
  Json same = Json::array();
  Json flat = Json::object();
  for (auto member = loose.begin(); member != loose.end(); ++member) {
    order.push_back(member.key());
    const Json* counterpart = placement_property(properties, entries, member.key());
    if (counterpart && compact_json_text(*counterpart) == compact_json_text(*member)) same.push_back(member.key());
    else flat[member.key()] = *member;
  }
  if (same.empty()) return std::nullopt;
  Json derived = Json::object();
  derived["order"] = std::move(order);
  derived["same"] = std::move(same);
  return LooseForm{std::move(derived), std::move(flat)};
}

std::optional<Json> read_stored_loose_properties(const Json& derived_flat, const Json& stored_flat, const Json& properties,
                                                 const EntryKeyList& entries) {
  if (!derived_flat.is_object()) return std::nullopt;
  const auto same = derived_flat.find("same");
  const auto order = derived_flat.find("order");
  if (same == derived_flat.end() || !same->is_array() || order == derived_flat.end() || !order->is_array()) return std::nullopt;
  const auto marked_same = [&](const std::string& name) {
    return std::any_of(same->begin(), same->end(), [&](const Json& s) { return s.is_string() && s.get_ref<const std::string&>() == name; });
  };
  Json out = Json::object();
  for (const auto& item : *order) {
    if (!item.is_string()) continue;
    const auto& name = item.get_ref<const std::string&>();
    if (marked_same(name)) {
      const Json* counterpart = placement_property(properties, entries, name);
      if (!counterpart) return std::nullopt;
      out[name] = *counterpart;
    } else {
      if (!stored_flat.is_object()) return std::nullopt;
      const auto value = stored_flat.find(name);
      if (value == stored_flat.end()) return std::nullopt;
      out[name] = *value;
    }
  }
  return out;
}

}  // namespace lt::units
