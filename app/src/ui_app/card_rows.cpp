#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/ui_app/derived_state.hpp"

namespace lt::app {
namespace {

constexpr DefaultsKind kDefaultsKinds[] = {
    {"Text", "text", ""},         {"Rectangle", "shape", "rectangle"}, {"Ellipse", "shape", "ellipse"},
    {"Polygon", "shape", "ngon"}, {"Star", "shape", "star"},           {"Line", "shape", "line"},
};

std::string number_text(double value) {
  if (!std::isfinite(value)) return "-";
  if (std::abs(value) < 1e6 && std::abs(value - std::round(value)) < 1e-9)
    return fmt::format("{}", std::llround(value));
  return fmt::format("{:.3f}", value);
}

std::string_view prefix_of(const engine::ParamSpec& spec, std::string_view container) {
  if (!spec.prefix.empty()) return spec.prefix;
  if (container == "transform") return "tr";
  if (container == "effects") return "fx";
  return "src";
}

ParamRow row_for(const engine::ParamSpec& spec, std::optional<std::string> key, const Json* stored) {
  ParamRow row;
  row.field_kind = spec.type;
  row.label = spec.label.empty() ? spec.param : spec.label;
  row.base_name = spec.section;
  row.group_word = spec.id;
  row.search_tags = spec.keywords;
  row.key = std::move(key);
  if (stored != nullptr) {
    row.value = *stored;
  } else if (spec.default_value) {
    row.value = *spec.default_value;
  }
  row.value_text = row.value ? param_value_text(*row.value) : std::string("-");
  if (auto note = engine::param_card_note(spec)) row.note = *note;
  return row;
}

// The stored static of a property record, or the plain value stored under the key.
const Json* stored_static(const Json& object, const std::string& key) {
  const auto properties = object.is_object() ? object.find("properties") : object.end();
  if (properties == object.end() || !properties->is_object()) return nullptr;
  const auto found = properties->find(key);
  if (found == properties->end()) return nullptr;
  if (found->is_object()) {
    const auto value = found->find("static");
    return value == found->end() ? nullptr : &*value;
  }
  return &*found;
}

// How well one word matches a text: whole text, start of the text, inside it.
std::uint32_t word_score(std::string_view word, const std::string& text) {
  const std::string lower = ascii_lower(text);
  if (lower == word) return 3;
  const auto at = lower.find(word);
  if (at == std::string::npos) return 0;
  return at == 0 ? 2 : 1;
}

}  // namespace

const DefaultsKind& defaults_kind_at(std::size_t index) {
  return kDefaultsKinds[std::min(index, std::size(kDefaultsKinds) - 1)];
}

std::string param_value_text(const Json& value) {
  if (value.is_number()) return number_text(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? "on" : "off";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "-";
  if (value.is_array() && !value.empty() &&
      std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
    std::string text;
    for (const Json& part : value) {
      if (!text.empty()) text += "  ";
      text += number_text(part.get<double>());
    }
    return text;
  }
  if (value.is_object() && value.contains("mode") && value.contains("stops") && value["stops"].is_array()) {
    return fmt::format("{} gradient, {} stops", value["mode"].is_string() ? value["mode"].get<std::string>() : "linear",
                       value["stops"].size());
  }
  return compact_json_text(value);
}

const Json* find_object_json(const Json& scope, std::string_view id) {
  // An explicit stack keeps a deeply nested document from exhausting the call stack.
  std::vector<const Json*> pending{&scope};
  while (!pending.empty()) {
    const Json* value = pending.back();
    pending.pop_back();
    if (value->is_object()) {
      const auto found = value->find("id");
      if (found != value->end() && found->is_string() && *found == id && value->contains("duration")) return value;
      for (auto it = value->rbegin(); it != value->rend(); ++it) pending.push_back(&*it);
    } else if (value->is_array()) {
      for (auto it = value->rbegin(); it != value->rend(); ++it) pending.push_back(&*it);
    }
  }
  return nullptr;
}

std::vector<ParamRow> rebuild_basement(const Json& object, const engine::ClipModel* clip,
                                       const engine::ParamCatalogue& registry, std::string_view kind,
                                       const UserPrefs& /*prefs*/, std::string_view /*query*/) {
  std::vector<ParamRow> rows;
  if (clip == nullptr) return rows;
  for (const engine::ClipEntryModel& entry : clip->entries) {
    for (const engine::ParamSpec& spec : registry) {
      if (spec.id != entry.cap || spec.status != "shipped") continue;
      if (spec.for_kind && *spec.for_kind != kind) continue;
      std::string key = fmt::format("{}.{}.{}", prefix_of(spec, entry.container), entry.id, spec.param);
      const Json* stored = stored_static(object, key);
      rows.push_back(row_for(spec, std::move(key), stored));
    }
  }
  return rows;
}

std::vector<ParamRow> build_defaults_rows(const engine::ParamCatalogue& registry, std::string_view kind,
                                          std::string_view shape_kind, const UserPrefs& prefs) {
  std::vector<ParamRow> rows;
  for (const engine::ParamSpec* spec : engine::params_for_object_kind(registry, kind)) {
    if (spec->status != "shipped") continue;
    std::string key = fmt::format("{}.{}.{}", kind, shape_kind.empty() ? kind : shape_kind, spec->param);
    const auto tool = prefs.tool.find(key);
    rows.push_back(row_for(*spec, key, tool == prefs.tool.end() ? nullptr : &tool->second));
  }
  return rows;
}

void card_search_hits(const std::vector<std::string>& words, const std::vector<ParamRow>& rows, std::size_t row_index,
                      std::string_view object_name, std::vector<CardSearchHit>& into) {
  if (words.empty()) return;
  for (const ParamRow& row : rows) {
    if (!row.searchable) continue;
    std::uint32_t total = 0;
    bool every_word = true;
    for (const std::string& word : words) {
      std::uint32_t best = std::max(word_score(word, row.label), word_score(word, row.base_name));
      for (const std::string& tag : row.search_tags) best = std::max(best, word_score(word, tag));
      if (best == 0) {
        every_word = false;
        break;
      }
      total += best;
    }
    if (every_word) into.push_back({total, row_index, std::string(object_name), row});
  }
}

}  // namespace lt::app
