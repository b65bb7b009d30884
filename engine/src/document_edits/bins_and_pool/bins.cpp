#include <algorithm>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoSuchBin = "no such bin";

// The UTF-8 forms of Unicode White_Space beyond ASCII.
constexpr std::string_view kWideSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

std::size_t space_at_start(std::string_view text) {
  if (text.empty()) return 0;
  const char c = text.front();
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  for (std::string_view space : kWideSpaces) {
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

std::size_t space_at_end(std::string_view text) {
  if (text.empty()) return 0;
  const char c = text.back();
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  for (std::string_view space : kWideSpaces) {
    if (text.ends_with(space)) return space.size();
  }
  return 0;
}

const BinRecord* find_bin(const std::vector<BinRecord>& bins, std::string_view id) {
  auto it = std::find_if(bins.begin(), bins.end(), [&](const BinRecord& b) { return b.id == id; });
  return it == bins.end() ? nullptr : &*it;
}

const Json* first_with_id(const Json& project, std::string_view list, std::string_view id) {
  const Json* elements = fields::array_member(project, list);
  if (elements == nullptr) return nullptr;
  const auto at = clip_position_by_id(*elements, id);
  return at ? &(*elements)[*at] : nullptr;
}

}  // namespace

std::string_view trim_white_space(std::string_view text) {
  while (std::size_t n = space_at_start(text)) text.remove_prefix(n);
  while (std::size_t n = space_at_end(text)) text.remove_suffix(n);
  return text;
}

EditOutcome remove_bin(Json& project, std::string_view bin_id) {
  const std::vector<BinRecord> bins = read_bin_records(project);
  if (find_bin(bins, bin_id) == nullptr) return refuse_edit(kNoSuchBin);
  const bool has_child = std::any_of(bins.begin(), bins.end(), [&](const BinRecord& b) { return b.parent == bin_id; });
  bool holds_composition = false;
  if (const Json* timelines = fields::array_member(project, "timelines")) {
    holds_composition = std::any_of(timelines->begin(), timelines->end(), [&](const Json& comp) {
      const std::string* bin = fields::text_member(comp, "bin");
      return bin != nullptr && *bin == bin_id;
    });
  }
  bool holds_media = false;
  if (const Json* media = fields::array_member(project, "media")) {
    for (const Json& item : *media) {
      const auto listed = media_bins(project, fields::text_or(item, "id", ""));
      holds_media =
          holds_media || std::find(listed.begin(), listed.end(), MediaBinEntry(std::string(bin_id))) != listed.end();
    }
  }
  if (has_child || holds_composition || holds_media) return refuse_edit("this bin is not empty");
  Json& elements = project["bins"];
  Json kept = Json::array();
  for (Json& element : elements) {
    const std::string* id = fields::text_member(element, "id");
    if (id == nullptr || *id != bin_id) kept.push_back(std::move(element));
  }
  elements = std::move(kept);
  return edit_done();
}

EditOutcome rename_bin(Json& project, std::string_view bin_id, std::string_view name) {
  const std::string_view trimmed = trim_white_space(name);
  if (trimmed.empty()) return refuse_edit("a bin needs a name");
  if (const auto refusal = check_display_name(trimmed)) return refuse_edit(*refusal);
  const std::vector<BinRecord> bins = read_bin_records(project);
  const BinRecord* bin = find_bin(bins, bin_id);
  if (bin == nullptr) return refuse_edit(kNoSuchBin);
  for (const BinRecord& other : bins) {
    if (other.id != bin->id && other.parent == bin->parent && other.name == trimmed) {
      return refuse_edit("another bin here already has that name");
    }
  }
  Json& elements = project["bins"];
  const auto at = clip_position_by_id(elements, bin_id);
  fields::set_member(elements[*at], "name", std::string(trimmed));
  return edit_done();
}

std::vector<MediaBinEntry> media_bins(const Json& project, std::string_view media_id) {
  std::vector<MediaBinEntry> out;
  const Json* item = first_with_id(project, "media", media_id);
  if (item == nullptr) return out;
  if (const Json* bins = fields::array_member(*item, "bins")) {
    for (const Json& bin : *bins) {
      MediaBinEntry entry;
      if (bin.is_string())
        entry = bin.get<std::string>();
      else if (!bin.is_null())
        continue;
      if (std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(std::move(entry));
    }
  }
  if (out.empty()) out.emplace_back();
  return out;
}

bool bin_is_within(const Json& project, std::string_view bin_id, std::string_view ancestor_id) {
  const std::vector<BinRecord> bins = read_bin_records(project);
  std::string current(bin_id);
  for (std::size_t step = 0; step <= bins.size(); ++step) {
    if (current == ancestor_id) return true;
    const BinRecord* bin = find_bin(bins, current);
    if (bin == nullptr || !bin->parent) return false;
    current = *bin->parent;
  }
  return false;
}

std::optional<std::string> composition_bin(const Json& project, std::string_view composition_id) {
  const Json* comp = first_with_id(project, "timelines", composition_id);
  const std::string* bin = comp != nullptr ? fields::text_member(*comp, "bin") : nullptr;
  return bin != nullptr ? std::optional<std::string>(*bin) : std::nullopt;
}

std::optional<std::string> composition_name(const Json& project, std::string_view composition_id) {
  const Json* comp = first_with_id(project, "timelines", composition_id);
  const std::string* name = comp != nullptr ? fields::text_member(*comp, "name") : nullptr;
  return name != nullptr ? std::optional<std::string>(*name) : std::nullopt;
}

std::optional<Json> tool_default(const Json& project, std::string_view key) {
  const Json* defaults = fields::object_member(project, "toolDefaults");
  const Json* value = defaults != nullptr ? find_member(*defaults, key) : nullptr;
  return value != nullptr ? std::optional<Json>(*value) : std::nullopt;
}

std::vector<std::string> tool_default_keys(const Json& project) {
  std::vector<std::string> keys;
  if (const Json* defaults = fields::object_member(project, "toolDefaults")) {
    for (const auto& [key, value] : defaults->items()) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace lt::engine
