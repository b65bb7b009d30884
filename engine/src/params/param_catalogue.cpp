#include "lt/engine/params/param_catalogue.hpp"

#include <algorithm>

namespace lt::engine {
namespace {

std::string text_member(const Json& row, const char* name) {
  const auto it = row.find(name);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> optional_text(const Json& row, const char* name) {
  const auto it = row.find(name);
  if (it != row.end() && it->is_string()) return it->get<std::string>();
  return std::nullopt;
}

std::optional<double> optional_number(const Json& row, const char* name) {
  const auto it = row.find(name);
  if (it != row.end() && it->is_number()) return it->get<double>();
  return std::nullopt;
}

// Flags that default on are cleared only by an explicit false; the others set only by true.
bool flag_member(const Json& row, const char* name, bool fallback) {
  const auto it = row.find(name);
  if (it == row.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

std::vector<std::string> text_list(const Json& list) {
  std::vector<std::string> out;
  if (!list.is_array()) return out;
  for (const Json& item : list) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

std::vector<std::string> text_list_member(const Json& row, const char* name) {
  const auto it = row.find(name);
  return it == row.end() ? std::vector<std::string>() : text_list(*it);
}

std::optional<ParamKind> kind_from(const std::string& text) {
  if (text == "cap") return ParamKind::Cap;
  if (text == "recipe") return ParamKind::Recipe;
  if (text == "native") return ParamKind::Native;
  return std::nullopt;
}

std::optional<ParamDestination> destination_from(const std::string& text) {
  if (text == "PANEL_OR_BASEMENT") return ParamDestination::PanelOrBasement;
  if (text == "EFFECT") return ParamDestination::Effect;
  if (text == "BLOCKED") return ParamDestination::Blocked;
  return std::nullopt;
}

}  // namespace

std::optional<ParamSpec> read_param_spec(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  const auto id = optional_text(row, "id");
  const auto param = optional_text(row, "param");
  if (!id || !param) return std::nullopt;
  const auto kind = kind_from(text_member(row, "kind"));
  const auto destination = destination_from(text_member(row, "destination"));
  if (!kind || !destination) return std::nullopt;

  ParamSpec spec;
  spec.id = *id;
  spec.param = *param;
  spec.kind = *kind;
  spec.destination = *destination;
  if (const auto it = row.find("options"); it != row.end() && it->is_array()) spec.options = text_list(*it);
  spec.container = text_member(row, "container");
  spec.prefix = text_member(row, "prefix");
  spec.section = text_member(row, "section");
  spec.label = text_member(row, "label");
  spec.type = text_member(row, "type");
  spec.unit = text_member(row, "unit");
  spec.min = optional_number(row, "min");
  spec.max = optional_number(row, "max");
  if (const auto it = row.find("default"); it != row.end() && !it->is_null()) spec.default_value = *it;
  spec.keyframeable = flag_member(row, "keyframeable", true);
  spec.rides = flag_member(row, "rides", false);
  spec.always_on = flag_member(row, "alwaysOn", false);
  spec.for_kind = optional_text(row, "forKind");
  spec.applies_to = text_list_member(row, "appliesTo");
  spec.status = text_member(row, "status");
  spec.factory_promote = flag_member(row, "factoryPromote", false);
  spec.absorbed_by = optional_text(row, "absorbedBy");
  spec.ladder_applicable = flag_member(row, "ladderApplicable", true);
  spec.ladder_reason = optional_text(row, "ladderReason");
  spec.keywords = text_list_member(row, "keywords");
  return spec;
}

ParamCatalogue read_param_catalogue(const Json& resource) {
  ParamCatalogue rows;
  if (!resource.is_object()) return rows;
  const auto params = resource.find("params");
  if (params == resource.end() || !params->is_array()) return rows;
  for (const Json& row : *params) {
    if (auto spec = read_param_spec(row)) rows.push_back(std::move(*spec));
  }
  return rows;
}

Result<ParamCatalogue> param_catalogue_from_text(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed) return failure(parsed.error());
  return read_param_catalogue(*parsed);
}

const ParamSpec* find_param_spec(const ParamCatalogue& rows, std::string_view id, std::string_view param) {
  const auto it =
      std::find_if(rows.begin(), rows.end(), [&](const ParamSpec& row) { return row.id == id && row.param == param; });
  return it == rows.end() ? nullptr : &*it;
}

std::vector<const ParamSpec*> params_for_object_kind(const ParamCatalogue& rows, std::string_view object_kind) {
  std::vector<const ParamSpec*> offered;
  const std::string source_container = "source." + std::string(object_kind);
  for (const ParamSpec& row : rows) {
    bool offer = false;
    if (row.kind == ParamKind::Cap) {
      offer = row.container == "transform" || row.container == source_container;
    } else {
      offer = row.applies_to.empty() ||
              std::find(row.applies_to.begin(), row.applies_to.end(), object_kind) != row.applies_to.end();
    }
    if (offer) offered.push_back(&row);
  }
  return offered;
}

bool catalogue_is_empty(const ParamCatalogue& rows) { return rows.empty(); }

}  // namespace lt::engine
