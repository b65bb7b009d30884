#include "lt/app/ui_mcp/tools/tool_list.hpp"

#include <cassert>
#include <utility>

#include "tool_schema_texts.hpp"

namespace lt::app {
namespace {

// The stored schema texts are part of the program: a text that does not parse is a programming error.
Json stored_schema(std::string_view text, const char* what) {
  auto parsed = parse_json(text, kMaxJsonDepth);
  if (!parsed) {
    assert(false && "tool input schema text is valid JSON");
    (void)what;
    return Json::object();
  }
  return std::move(*parsed);
}

Json tool_entry(std::string_view name, std::string_view description, Json schema) {
  Json entry = Json::object();
  entry["name"] = std::string(name);
  entry["description"] = std::string(description);
  entry["inputSchema"] = std::move(schema);
  return entry;
}

Json run_schema() {
  Json schema = stored_schema(tool_texts::kRunSchema, "run");
  schema["properties"]["dry_run"]["description"] = std::string(tool_texts::kRunDryRunText);
  schema["properties"]["detail"]["description"] = std::string(tool_texts::kRunDetailText);
  return schema;
}

Json batch_schema() {
  Json schema = stored_schema(tool_texts::kBatchSchema, "batch");
  schema["properties"]["detail"]["description"] = std::string(tool_texts::kBatchDetailText);
  return schema;
}

struct InspectMode {
  std::string_view name;
  std::initializer_list<std::string_view> keys;  // after "mode"
};

const InspectMode kInspectModes[] = {
    {"timing", {"objects", "object"}},
    {"probe", {"at", "from", "to", "fps", "every", "objects", "object", "detail"}},
    {"lint", {"objects", "object", "min_text_px", "reading_cps", "contrast"}},
    {"expect", {"checks", "check"}},
    {"at", {"frame", "x", "y"}},
    {"curves", {"objects", "object", "params", "samples"}},
    {"qc", {"from", "to", "width"}},
    {"composite", {"from", "to", "every", "width", "objects", "object"}},
};

}  // namespace

Json inspect_tool_schema() {
  const Json properties = stored_schema(tool_texts::kInspectProperties, "inspect");
  Json branches = Json::array();
  for (const InspectMode& mode : kInspectModes) {
    Json branch_properties = Json::object();
    branch_properties["mode"] = Json{{"const", std::string(mode.name)}};
    for (std::string_view key : mode.keys) branch_properties[std::string(key)] = properties.at(std::string(key));
    Json branch = Json::object();
    branch["type"] = "object";
    branch["properties"] = std::move(branch_properties);
    branch["required"] = Json::array({"mode"});
    branch["additionalProperties"] = false;
    branches.push_back(std::move(branch));
  }
  Json schema = Json::object();
  schema["type"] = "object";
  schema["properties"] = properties;
  schema["required"] = Json::array({"mode"});
  schema["oneOf"] = std::move(branches);
  schema["description"] =
      "Choose one mode. Each oneOf branch lists exactly the keys that mode accepts; lint and curves do not accept "
      "from/to.";
  return schema;
}

Json tool_list_json() {
  using namespace tool_texts;
  Json tools = Json::array();
  tools.push_back(tool_entry(kAgentToolNames[0], kSessionDescription, stored_schema(kSessionSchema, "session")));
  tools.push_back(tool_entry(kAgentToolNames[1], kListDescription, stored_schema(kListSchema, "list")));
  tools.push_back(tool_entry(kAgentToolNames[2], kStateDescription, stored_schema(kStateSchema, "state")));
  tools.push_back(tool_entry(kAgentToolNames[3], kDescribeDescription, stored_schema(kDescribeSchema, "describe")));
  tools.push_back(tool_entry(kAgentToolNames[4], kRunDescription, run_schema()));
  tools.push_back(tool_entry(kAgentToolNames[5], kAuthoringDescription, stored_schema(kAuthoringSchema, "authoring")));
  tools.push_back(tool_entry(kAgentToolNames[6], kBatchDescription, batch_schema()));
  tools.push_back(tool_entry(kAgentToolNames[7], kLookDescription, stored_schema(kLookSchema, "look")));
  tools.push_back(tool_entry(kAgentToolNames[8], kInspectDescription, inspect_tool_schema()));
  tools.push_back(tool_entry(kAgentToolNames[9], kRenderDescription, stored_schema(kRenderSchema, "render")));
  return tools;
}

}  // namespace lt::app
