// The tool catalogue agents choose from: order, entry form and the schema details clients rely on.
#include "lt/app/ui_mcp/tools/tool_list.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace lt::app {
namespace {

const Json& entry(const Json& tools, std::string_view name) {
  for (const Json& tool : tools) {
    if (tool["name"] == name) return tool;
  }
  throw std::runtime_error("no tool " + std::string(name));
}

// Every schema keyword and type name in use, with the numbers written as integers.
void check_schema_rules(const Json& schema, const std::string& where) {
  static const std::set<std::string> keywords = {"type",     "properties", "required",    "additionalProperties",
                                                 "enum",     "default",    "description", "items",
                                                 "minItems", "maxItems",   "minimum",     "oneOf",
                                                 "const"};
  static const std::set<std::string> types = {"object", "string", "boolean", "number", "integer", "array"};
  ASSERT_TRUE(schema.is_object()) << where;
  for (const auto& [key, value] : schema.items()) {
    EXPECT_TRUE(keywords.count(key)) << where << " uses " << key;
    if (key == "type") {
      EXPECT_TRUE(types.count(value.get<std::string>())) << where;
    }
    if (key == "additionalProperties") {
      EXPECT_EQ(value, false) << where;
    }
    if (key == "minimum" || key == "minItems" || key == "maxItems") {
      EXPECT_TRUE(value.is_number_integer()) << where;
    }
    if (key == "properties") {
      for (const auto& [name, property] : value.items()) check_schema_rules(property, where + "." + name);
    }
    if (key == "items") check_schema_rules(value, where + "[]");
    if (key == "oneOf") {
      for (const Json& branch : value) check_schema_rules(branch, where + "|");
    }
  }
}

TEST(ToolList, TenEntriesInOrderEachNameDescriptionSchema) {
  const Json tools = tool_list_json();
  ASSERT_EQ(tools.size(), 10u);
  for (std::size_t k = 0; k < tools.size(); ++k) {
    EXPECT_EQ(tools[k]["name"], kAgentToolNames[k]);
    EXPECT_EQ(compact_json_text(member_names(tools[k])), R"(["name","description","inputSchema"])");
    EXPECT_TRUE(std::regex_match(tools[k]["name"].get<std::string>(), std::regex("lumatrope_[a-z]+")));
    const Json& schema = tools[k]["inputSchema"];
    EXPECT_EQ(schema.begin().key(), "type");
    EXPECT_EQ(schema["type"], "object");
    check_schema_rules(schema, tools[k]["name"].get<std::string>());
  }
  EXPECT_EQ(compact_json_text(entry(tools, "lumatrope_list")["inputSchema"]), R"({"type":"object","properties":{}})");
  EXPECT_EQ(tools, tool_list_json());
}

TEST(ToolList, SchemaDetailsClientsRelyOn) {
  const Json tools = tool_list_json();
  const std::string text = compact_json_text(tools);
  EXPECT_NE(text.find(R"("maxItems":256)"), std::string::npos);
  EXPECT_EQ(text.find("256.0"), std::string::npos);

  EXPECT_EQ(compact_json_text(member_names(entry(tools, "lumatrope_session")["inputSchema"])),
            R"(["type","additionalProperties","properties"])");
  const Json& run = entry(tools, "lumatrope_run")["inputSchema"];
  EXPECT_FALSE(run.contains("additionalProperties"));
  EXPECT_EQ(compact_json_text(run["required"]), R"(["command"])");
  const std::string dry_run = run["properties"]["dry_run"]["description"];
  EXPECT_EQ(dry_run.size(), 274u);
  EXPECT_NE(dry_run.find("whether it" + std::string(41, ' ') + "would work"), std::string::npos);
  EXPECT_NE(dry_run.find("what it would" + std::string(41, ' ') + "change."), std::string::npos);
  EXPECT_NE(dry_run.find("Ask this" + std::string(41, ' ') + "before"), std::string::npos);

  const Json& batch = entry(tools, "lumatrope_batch")["inputSchema"];
  EXPECT_TRUE(entry(tools, "lumatrope_batch")["description"].get<std::string>().starts_with(
      "Apply up to 256 native document commands atomically as one undo step."));
  EXPECT_EQ(compact_json_text(batch["properties"]["steps"]["minItems"]), "1");
  EXPECT_FALSE(batch["properties"]["detail"].contains("type"));
  EXPECT_NE(batch["properties"]["detail"]["description"], run["properties"]["detail"]["description"]);
  const Json& observe = batch["properties"]["observe"];
  EXPECT_FALSE(observe.contains("minItems"));
  EXPECT_EQ(compact_json_text(member_names(observe["items"])),
            R"(["type","properties","required","additionalProperties"])");
  EXPECT_EQ(compact_json_text(observe["items"]["properties"]["id"]), "{}");

  const Json& authoring = entry(tools, "lumatrope_authoring")["inputSchema"];
  const Json& check = authoring["properties"]["checks"]["items"];
  EXPECT_EQ(compact_json_text(member_names(check)),
            R"(["type","required","additionalProperties","properties","oneOf"])");
  for (const Json& branch : check["oneOf"]) {
    EXPECT_EQ(compact_json_text(member_names(branch)), R"(["properties","required"])");
    EXPECT_EQ(branch["properties"].begin().key(), "type");
  }

  const Json& look = entry(tools, "lumatrope_look")["inputSchema"]["properties"];
  for (const char* untyped : {"from", "to", "every", "isolate", "hide"}) EXPECT_FALSE(look[untyped].contains("type"));
  const Json& render = entry(tools, "lumatrope_render")["inputSchema"];
  EXPECT_EQ(compact_json_text(render["required"]), R"(["dir"])");
  for (const char* typed : {"from", "to", "at"}) EXPECT_EQ(render["properties"][typed]["type"], "number");
}

TEST(ToolList, InspectSchemaHasOneClosedBranchPerMode) {
  const Json schema = inspect_tool_schema();
  EXPECT_EQ(compact_json_text(member_names(schema)), R"(["type","properties","required","oneOf","description"])");
  EXPECT_EQ(entry(tool_list_json(), "lumatrope_inspect")["inputSchema"], schema);
  const Json& modes = schema["properties"]["mode"]["enum"];
  ASSERT_EQ(schema["oneOf"].size(), modes.size());
  for (std::size_t k = 0; k < modes.size(); ++k) {
    const Json& branch = schema["oneOf"][k];
    EXPECT_EQ(branch["additionalProperties"], false);
    EXPECT_EQ(branch["properties"]["mode"], Json({{"const", modes[k]}}));
    for (const auto& [key, value] : branch["properties"].items()) {
      if (key != "mode") {
        EXPECT_EQ(value, schema["properties"][key]) << key;
      }
    }
  }
  EXPECT_EQ(compact_json_text(member_names(schema["oneOf"][6]["properties"])), R"(["mode","from","to","width"])");
}

}  // namespace
}  // namespace lt::app
