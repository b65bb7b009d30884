#include <array>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

constexpr std::array<ShortParamName, 9> kPlacementNames{{
    {"angle", "", "rotation"},
    {"anchor", "", "anchor"},
    {"blend", "", "opacity"},
    {"center", "", "position"},
    {"centerX", "", "positionX"},
    {"centerY", "", "positionY"},
    {"size", "", "scaleUniform"},
    {"scaleX", "", "scaleX"},
    {"scaleY", "", "scaleY"},
}};

constexpr std::array<ShortParamName, 8> kTextNames{{
    {"textSize", "text.font", "size"},
    {"tracking", "text.font", "tracking"},
    {"wordSpacing", "text.font", "wordSpacing"},
    {"lineSpacing", "text.font", "lineSpacing"},
    {"textMode", "text.layout", "mode"},
    {"boxWidth", "text.layout", "width"},
    {"boxHeight", "text.layout", "height"},
    {"clipToBox", "text.layout", "clip"},
}};

template <std::size_t N>
const ShortParamName* lookup(const std::array<ShortParamName, N>& table, std::string_view name) {
  for (const ShortParamName& row : table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace

const ShortParamName* placement_short_name(std::string_view name) { return lookup(kPlacementNames, name); }
const ShortParamName* text_short_name(std::string_view name) { return lookup(kTextNames, name); }
std::span<const ShortParamName> text_short_names() { return kTextNames; }

std::string clip_param_key(const Json& clip, std::string_view name) {
  if (const ShortParamName* row = placement_short_name(name)) {
    const Json* first = json_at_pointer(clip, "/containers/transform/entries/0");
    if (const std::string* id = first != nullptr ? fields::text_member(*first, "id") : nullptr) {
      return "tr." + *id + "." + std::string(row->param);
    }
  } else if (const ShortParamName* text_row = text_short_name(name)) {
    if (const auto id = source_entry_id(clip, text_row->cap)) {
      std::string key = "src." + *id + "." + std::string(text_row->param);
      const Json* properties = fields::object_member(clip, "properties");
      if (properties != nullptr && fields::has_member(*properties, key)) return key;
    }
  }
  const auto by_cap = entry_key_by_cap_name(clip, name);
  if (by_cap && *by_cap) return **by_cap;
  return std::string(name);
}

std::optional<std::pair<std::string, std::string>> clip_center_pair_keys(const Json& clip) {
  if (!center_axis_keys(clip, "center")) return std::nullopt;
  return std::pair{clip_param_key(clip, "centerX"), clip_param_key(clip, "centerY")};
}

void store_source_static(Json& properties, std::string_view entry_id, std::string_view param, Json value) {
  store_static_property(properties, "src." + std::string(entry_id) + "." + std::string(param), std::move(value));
}

std::optional<SplitKey> split_property_key(std::string_view key) {
  const auto first = key.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = key.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return SplitKey{key.substr(0, first), key.substr(first + 1, second - first - 1), key.substr(second + 1)};
}

std::optional<std::string_view> container_of_prefix(std::string_view prefix) {
  if (prefix == "tr") return "transform";
  if (prefix == "src") return "source";
  if (prefix == "fx") return "effects";
  return std::nullopt;
}

std::optional<std::string> rename_key_entry(std::string_view key,
                                            const std::vector<std::pair<std::string, std::string>>& renames) {
  const auto split = split_property_key(key);
  if (!split) return std::nullopt;
  for (const auto& [old_id, new_id] : renames) {
    if (old_id == split->entry_id) {
      return std::string(split->prefix) + "." + new_id + "." + std::string(split->param);
    }
  }
  return std::nullopt;
}

}  // namespace lt::engine
