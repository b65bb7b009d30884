#include "lt/units/stored/stored_document.hpp"

#include <fmt/format.h>

#include "lt/units/stored/stored_comps.hpp"
#include "stored_depth.hpp"
#include "stored_json.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kFormatPrefix = "lumatrope/";
constexpr const char* kDamagedNotObject = "this lumatrope/2 file is damaged: not an object";
constexpr const char* kDamagedComps = "this lumatrope/2 file is damaged: comps";
constexpr const char* kDamagedScene = "this lumatrope/2 file is damaged: scene";

// The major version: decimal digits (one leading "+" allowed) fitting 32 bits.
std::optional<std::uint32_t> major_version(std::string_view version) {
  const auto dot = version.find('.');
  std::string_view major = version.substr(0, dot);
  if (!major.empty() && major.front() == '+') major.remove_prefix(1);
  if (major.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : major) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// A stored composition: a "layers" array, or a scene kept whole.
bool is_stored_comp(const Json& value) {
  if (!value.is_object()) return false;
  if (const auto layers = value.find("layers"); layers != value.end() && layers->is_array()) return true;
  const Json* legacy = object_member(value, "x-legacy");
  return legacy && legacy->contains("scene");
}

bool is_editing_scene(const Json& value) {
  if (!value.is_object()) return false;
  const auto tracks = value.find("tracks");
  return tracks != value.end() && tracks->is_array();
}

Json fallback_form(const Json& document) {
  Json legacy = Json::object();
  legacy["document"] = document;
  Json stored = Json::object();
  stored["format"] = kStoredFormat;
  stored["x-legacy"] = std::move(legacy);
  return stored;
}

// Refusal of an editing document too deep to store and read back; the text reader's own wording.
Result<Json> refuse_deep_document() { return failure(fmt::format("JSON nests deeper than {} levels", kMaxJsonDepth)); }

Json store_timelines(const Json& timelines) {
  Json comps = Json::array();
  for (const auto& timeline : timelines) {
    if (!timeline.is_object()) {
      comps.push_back(timeline);
      continue;
    }
    Json copy = Json::object();
    for (auto it = timeline.begin(); it != timeline.end(); ++it) {
      copy[it.key()] = (it.key() == "scene" && is_editing_scene(*it)) ? store_comp(*it) : *it;
    }
    comps.push_back(std::move(copy));
  }
  return comps;
}

Result<Json> read_comps(const Json& comps) {
  if (!comps.is_array()) return failure(kDamagedComps);
  Json timelines = Json::array();
  for (const auto& comp : comps) {
    if (!comp.is_object()) {
      timelines.push_back(comp);
      continue;
    }
    Json copy = Json::object();
    for (auto it = comp.begin(); it != comp.end(); ++it) {
      if (it.key() == "scene" && is_stored_comp(*it)) {
        auto scene = read_stored_comp(*it);
        if (!scene) return failure(kDamagedScene);
        copy["scene"] = std::move(*scene);
      } else {
        copy[it.key()] = *it;
      }
    }
    timelines.push_back(std::move(copy));
  }
  return timelines;
}

}  // namespace

StoredFormatKind stored_format_of(const Json& value) {
  if (!value.is_object()) return StoredFormatKind::EditingForm;
  const auto format_at = value.find("format");
  if (format_at == value.end() || !format_at->is_string()) return StoredFormatKind::EditingForm;
  const std::string_view format = format_at->get_ref<const std::string&>();
  if (format == kStoredFormat) return StoredFormatKind::StoredForm;
  if (format.size() < kFormatPrefix.size() || !format.starts_with(kFormatPrefix)) return StoredFormatKind::NewerForm;
  const auto major = major_version(format.substr(kFormatPrefix.size()));
  if (major == 1u) return StoredFormatKind::EditingForm;
  if (major == 2u) return StoredFormatKind::StoredForm;
  return StoredFormatKind::NewerForm;
}

Json store_document(const Json& document) {
  if (!document.is_object()) return document;
  // Too deep to read back, or carrying a member the stored form owns: keep it whole.
  if (json_nests_deeper_than(document, kMaxJsonDepth) ||
      (!is_editing_scene(document) && document.contains("x-legacy"))) {
    return fallback_form(document);
  }
  const std::string document_text = compact_json_text(document);
  Json stored = Json::object();
  stored["format"] = kStoredFormat;
  stored["minApp"] = kStoredMinApp;
  if (is_editing_scene(document)) {
    Json comp = store_comp(document);
    for (auto it = comp.begin(); it != comp.end(); ++it) stored[it.key()] = std::move(it.value());
  } else {
    for (auto it = document.begin(); it != document.end(); ++it) {
      const std::string& name = it.key();
      if (name == "timelines" && it->is_array()) {
        stored["comps"] = store_timelines(*it);
      } else if (name == "lastTimelineId") {
        stored["lastCompId"] = *it;
      } else if (name == "scene" && is_editing_scene(*it)) {
        stored["scene"] = store_comp(*it);
      } else if (name == "comps" || name == "format" || name == "minApp" || name == "lastCompId") {
        if (!stored.contains("x-legacy")) stored["x-legacy"] = Json{{"top", Json::object()}};
        stored["x-legacy"]["top"][name] = *it;
      } else {
        stored[name] = *it;
      }
    }
    const auto first = read_stored_document(stored);
    // Reading is pure: a first read-back that already matches is the final check too.
    if (first && compact_json_text(*first) == document_text && !json_nests_deeper_than(stored, kMaxStoredJsonDepth)) {
      return stored;
    }
    if (first) {
      if (!stored.contains("x-legacy")) stored["x-legacy"] = Json::object();
      stored["x-legacy"]["order"] = member_names(document);
    }
  }
  // A form deeper than stored text may nest would not read back; the whole-document form adds only
  // the two levels of the headroom.
  if (json_nests_deeper_than(stored, kMaxStoredJsonDepth)) return fallback_form(document);
  const auto back = document_from_value(stored);
  if (back && compact_json_text(*back) == document_text) return stored;
  return fallback_form(document);
}

Result<Json> open_document_value(Json value) {
  if (stored_format_of(value) != StoredFormatKind::EditingForm) {
    auto document = document_from_value(value);
    if (document && json_nests_deeper_than(*document, kMaxJsonDepth)) return refuse_deep_document();
    return document;
  }
  if (json_nests_deeper_than(value, kMaxJsonDepth)) return refuse_deep_document();
  return value;
}

Result<Json> document_from_value(const Json& value) {
  switch (stored_format_of(value)) {
    case StoredFormatKind::StoredForm:
      return read_stored_document(value);
    case StoredFormatKind::NewerForm:
      return failure(
          fmt::format("This file is {} - a newer format than this Lumatrope reads ({}). Update Lumatrope to open it.",
                      value["format"].get<std::string>(), kStoredFormat));
    case StoredFormatKind::EditingForm:
      break;
  }
  return value;
}

Result<Json> read_stored_document(const Json& stored) {
  if (!stored.is_object()) return failure(kDamagedNotObject);
  if (json_nests_deeper_than(stored, kMaxStoredJsonDepth)) return failure(kDamagedScene);
  const Json* legacy = object_member(stored, "x-legacy");
  if (legacy) {
    if (const auto whole = legacy->find("document"); whole != legacy->end()) return *whole;
  }
  if (is_stored_comp(stored)) {
    Json comp = stored;
    remove_member_moving_last(comp, "minApp");
    auto scene = read_stored_comp(comp);
    if (!scene) return failure(kDamagedScene);
    return std::move(*scene);
  }
  Json document = Json::object();
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    const std::string& name = it.key();
    if (name == "format" || name == "minApp" || name == "x-legacy") continue;
    if (name == "comps") {
      auto timelines = read_comps(*it);
      if (!timelines) return timelines;
      document["timelines"] = std::move(*timelines);
    } else if (name == "scene" && is_stored_comp(*it)) {
      auto scene = read_stored_comp(*it);
      if (!scene) return failure(kDamagedScene);
      document["scene"] = std::move(*scene);
    } else if (name == "lastCompId") {
      document["lastTimelineId"] = *it;
    } else {
      document[name] = *it;
    }
  }
  if (legacy) {
    if (const auto top = legacy->find("top"); top != legacy->end() && top->is_object()) {
      for (auto it = top->begin(); it != top->end(); ++it) document[it.key()] = *it;
    }
    if (const auto order = legacy->find("order"); order != legacy->end())
      document = reorder_members(std::move(document), *order);
  }
  return document;
}

}  // namespace lt::units
