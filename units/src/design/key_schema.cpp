#include "lt/units/design/key_schema.hpp"

#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/design/placement_keys.hpp"
#include "lt/units/effect_keys/effect_schema_rows.hpp"
#include "lt/units/shape_keys/shape_schema_rows.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"

namespace lt::units {
namespace {

Json text_array(std::span<const std::string_view> items) {
  Json array = Json::array();
  for (const std::string_view item : items) array.push_back(std::string(item));
  return array;
}

void append_rows(Json& properties, const Json& rows) {
  for (const Json& row : rows) properties.push_back(row);
}

Json boxes_json() {
  Json boxes = Json::object();
  boxes["layout"] =
      "shape, text, picture: x, y, width, height are the layout box (offsetLeft, offsetTop, offsetWidth, "
      "offsetHeight); width and height are the object's own size";
  boxes["scaled"] =
      "path, group, nested comp: the box of the content (points' bounds, children's union, the comp's frame) as "
      "scaled by the object's own scale, rotation left out; x, y move it, width and height write scaleX and scaleY "
      "and keep the top-left; values.naturalWidth and naturalHeight are the unscaled content box";
  boxes["children"] =
      "a parented child's x and y are measured from the parent's rest box top-left; a group's members are read in the "
      "group's own space (frame px at rest)";
  return boxes;
}

Json time_json() {
  Json time = Json::object();
  time["accepts"] = {"36", "\"36f\"", "\"1.5s\"", "\"500ms\"", "\"0:01.5\""};
  time["unit"] = "frames";
  time["rounding"] = "round(seconds * fps), half away from zero; the reply lists values that landed between frames";
  return time;
}

}  // namespace

Json refusal_code_records(std::span<const NamePair> rows) {
  Json records = Json::array();
  for (const auto& [code, meaning] : rows) {
    Json record = Json::object();
    record["code"] = std::string(code);
    record["meaning"] = std::string(meaning);
    records.push_back(std::move(record));
  }
  return records;
}

Json deprecated_key_records(std::span<const NamePair> rows) {
  Json records = Json::array();
  for (const auto& [old_name, use] : rows) {
    Json record = Json::object();
    record["key"] = std::string(old_name);
    record["deprecated"] = true;
    record["use"] = std::string(use);
    records.push_back(std::move(record));
  }
  return records;
}

Json placement_key_row(std::string_view name, std::string_view unit, std::span<const std::string_view> accepts,
                       const Json& default_value, const Json& range, std::string_view internal,
                       std::span<const std::string_view> old_names) {
  Json row = Json::object();
  row["name"] = std::string(name);
  row["unit"] = std::string(unit);
  row["accepts"] = text_array(accepts);
  row["default"] = default_value;
  row["range"] = range;
  row["animatable"] = true;
  row["internal"] = std::string(internal);
  row["deprecatedNames"] = text_array(old_names);
  row["status"] = "stable";
  return row;
}

Json design_key_schema() {
  Json properties = Json::array();
  for (const PlacementKeyRow& row : placement_key_rows()) {
    properties.push_back(
        placement_key_row(row.name, row.unit, row.accepts, row.default_value, row.range, row.internal, row.old_names));
  }
  append_rows(properties, shape_schema_rows());
  append_rows(properties, text_key_schema());
  append_rows(properties, effect_schema_rows());
  for (const ReservedKeyRow& row : reserved_placement_keys()) {
    Json reserved = Json::object();
    reserved["name"] = std::string(row.name);
    reserved["unit"] = std::string(row.unit);
    reserved["status"] = "reserved";
    reserved["note"] = "reserved, not yet supported";
    properties.push_back(std::move(reserved));
  }
  for (const UnsupportedKeyRow& row : unsupported_placement_keys()) {
    Json unsupported = Json::object();
    unsupported["name"] = std::string(row.name);
    unsupported["status"] = "unsupported";
    unsupported["note"] = std::string(row.reason);
    properties.push_back(std::move(unsupported));
  }

  std::vector<NamePair> refusals;
  for (const RefusalCodeRow& row : refusal_code_table()) refusals.emplace_back(row.code, row.meaning);
  std::vector<NamePair> deprecated;
  for (const DeprecatedKeyRow& row : deprecated_placement_keys()) deprecated.emplace_back(row.name, row.use);

  Json schema = Json::object();
  schema["system"] = "design/1";
  schema["space"] =
      "px from the frame's top-left, y down; % of the frame; deg clockwise; colour as displayed; time in frames, "
      "\"1.5s\" or \"500ms\"";
  schema["properties"] = std::move(properties);
  schema["boxes"] = boxes_json();
  schema["time"] = time_json();
  schema["refusals"] = refusal_code_records(refusals);
  schema["deprecated"] = deprecated_key_records(deprecated);
  return schema;
}

}  // namespace lt::units
