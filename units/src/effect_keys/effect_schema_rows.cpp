#include "lt/units/effect_keys/effect_schema_rows.hpp"

#include <cassert>
#include <string>
#include <utility>

#include "lt/units/effect_keys/effect_fidelity.hpp"

namespace lt::units {

// The rows as data, in effect_schema_table.cpp.
extern const std::string_view kEffectSchemaTable;

Json effect_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value, Json range,
                       std::string_view internal, std::string_view applies_to) {
  Json row = Json::object();
  row["name"] = std::string(name);
  row["unit"] = std::string(unit);
  row["accepts"] = std::move(accepts);
  row["default"] = std::move(default_value);
  row["range"] = std::move(range);
  row["animatable"] = !(name == "mask" || name == "filter" || name == "clipPath" || name == "mixBlendMode");
  row["internal"] = std::string(internal);
  row["appliesTo"] = std::string(applies_to);
  const Json fidelity = effect_fidelity(name);
  Json kelve = Json::object();
  for (const char* member : {"resolve", "afterEffects", "note"}) kelve[member] = fidelity.value(member, Json());
  row["kelve"] = std::move(kelve);
  row["deprecatedNames"] = Json::array();
  row["status"] = "stable";
  return row;
}

Json effect_schema_rows() {
  static const Json table = [] {
    auto parsed = parse_json(kEffectSchemaTable);
    assert(parsed && "the effect schema table is fixed text that must parse");
    return parsed ? std::move(*parsed) : Json::array();
  }();
  Json rows = Json::array();
  for (const Json& row : table) {
    rows.push_back(effect_schema_row(row["name"].get<std::string>(), row["unit"].get<std::string>(), row["accepts"],
                                     row["default"], row["range"], row["internal"].get<std::string>(),
                                     row["appliesTo"].get<std::string>()));
  }
  return rows;
}

}  // namespace lt::units
