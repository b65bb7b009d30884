#include <array>

#include "lt/units/stored/stored_parts.hpp"
#include "stored_json.hpp"

namespace lt::units {
namespace {

struct TextSetting {
  std::string_view member;
  std::string_view cap;
  std::string_view param;
};

constexpr std::array<TextSetting, 9> kTextSettingNames{{
    {"font", "text.font", "family"},
    {"style", "text.font", "style"},
    {"size", "text.font", "size"},
    {"tracking", "text.font", "tracking"},
    {"lineSpacing", "text.font", "lineSpacing"},
    {"textMode", "text.layout", "mode"},
    {"boxWidth", "text.layout", "width"},
    {"boxHeight", "text.layout", "height"},
    {"clipToBox", "text.layout", "clip"},
}};

constexpr std::string_view kGeometryPrefix = "shape.geometry.";

std::optional<Json> derived_kind(const EntryKeyList& entries) {
  for (const auto& entry : entries) {
    if (entry.cap.starts_with(kGeometryPrefix)) return Json(entry.cap.substr(kGeometryPrefix.size()));
  }
  return std::nullopt;
}

bool is_text_setting(std::string_view name) {
  for (const auto& row : kTextSettingNames) {
    if (row.member == name) return true;
  }
  return false;
}

}  // namespace

const Json* entry_static_value(const Json& properties, const EntryKeyList& entries, std::string_view cap, std::string_view param) {
  if (!properties.is_object()) return nullptr;
  for (const auto& entry : entries) {
    if (entry.cap != cap) continue;
    const std::string key = entry.prefix + "." + entry.id + "." + std::string(param);
    const auto property = properties.find(key);
    if (property == properties.end() || !property->is_object()) return nullptr;
    const auto value = property->find("static");
    return value == property->end() ? nullptr : &*value;
  }
  return nullptr;
}

std::optional<Json> stored_shape_summary_from_shape(const Json& shape, const Json& properties, const EntryKeyList& entries) {
  if (!shape.is_object() || shape.size() != 2 || shape.begin().key() != "kind") return std::nullopt;
  const auto fill = std::next(shape.begin());
  if (fill.key() != "fill" || !fill->is_object() || fill->size() != 1 || fill->begin().key() != "color") return std::nullopt;
  Json set = Json::object();
  const auto kind = derived_kind(entries);
  if (!kind || !same_text(shape["kind"], *kind)) set["kind"] = shape["kind"];
  const Json* colour = entry_static_value(properties, entries, "shape.fill", "color");
  const Json& fill_colour = *fill->begin();
  if (!colour || !same_text(fill_colour, *colour)) set["color"] = fill_colour;
  Json out = Json::object();
  out["set"] = std::move(set);
  return out;
}

std::optional<Json> read_stored_shape_summary(const Json& derived, const Json& properties, const EntryKeyList& entries) {
  if (!derived.is_object()) return std::nullopt;
  const auto set = derived.find("set");
  if (set == derived.end() || !set->is_object()) return std::nullopt;
  Json kind;
  if (const auto stored = set->find("kind"); stored != set->end()) kind = *stored;
  else if (auto found = derived_kind(entries)) kind = std::move(*found);
  else return std::nullopt;
  Json colour;
  if (const auto stored = set->find("color"); stored != set->end()) colour = *stored;
  else if (const Json* found = entry_static_value(properties, entries, "shape.fill", "color")) colour = *found;
  else return std::nullopt;
  Json fill = Json::object();
  fill["color"] = std::move(colour);
  Json out = Json::object();
  out["kind"] = std::move(kind);
  out["fill"] = std::move(fill);
  return out;
}

std::optional<Json> stored_text_settings_from_props(const Json& text_props, const Json& properties, const EntryKeyList& entries) {
  if (!text_props.is_object()) return std::nullopt;
  Json props = text_props;
  std::optional<Json> font_resolved;
  if (!props.empty()) {
    const auto last = std::prev(props.end());
    if (last.key() == "fontResolved") {
      font_resolved = *last;
      props.erase("fontResolved");
    }
  }
  Json set = Json::object();
  Json absent = Json::array();
  for (const auto& row : kTextSettingNames) {
    const Json* derived = entry_static_value(properties, entries, row.cap, row.param);
    const auto value = props.find(row.member);
    if (value == props.end()) {
      if (derived) absent.push_back(row.member);
      continue;
    }
    if (derived && same_text(*value, *derived)) continue;
    set[std::string(row.member)] = *value;
  }
  for (auto member = props.begin(); member != props.end(); ++member) {
    if (!is_text_setting(member.key())) return std::nullopt;
  }
  Json out = Json::object();
  out["set"] = std::move(set);
  out["absent"] = std::move(absent);
  if (font_resolved) out["fontResolved"] = std::move(*font_resolved);
  return out;
}

std::optional<Json> read_stored_text_settings(const Json& stored, const Json& properties, const EntryKeyList& entries) {
  if (!stored.is_object()) return std::nullopt;
  const auto set = stored.find("set");
  const auto absent = stored.find("absent");
  if (set == stored.end() || !set->is_object() || absent == stored.end() || !absent->is_array()) return std::nullopt;
  const auto is_absent = [&](std::string_view name) {
    for (const auto& item : *absent) {
      if (item.is_string() && item.get_ref<const std::string&>() == name) return true;
    }
    return false;
  };
  Json out = Json::object();
  for (const auto& row : kTextSettingNames) {
    if (is_absent(row.member)) continue;
    if (const auto value = set->find(row.member); value != set->end()) {
      out[std::string(row.member)] = *value;
    } else if (const Json* derived = entry_static_value(properties, entries, row.cap, row.param)) {
      out[std::string(row.member)] = *derived;
    }
  }
  if (const auto resolved = stored.find("fontResolved"); resolved != stored.end()) out["fontResolved"] = *resolved;
  return out;
}

}  // namespace lt::units
