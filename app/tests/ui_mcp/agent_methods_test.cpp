// The JSON-RPC handler on a headless App: which methods answer, what notifications get, how ids travel.
#include "lt/app/ui_mcp/server/agent_methods.hpp"

#include <gtest/gtest.h>

#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"
#include "lt/app/ui_mcp/resources/agent_resources.hpp"

namespace lt::app {
namespace {

App headless_app() {
  App app = build_app_state("", 0);
  start_clean_project(app);
  return app;
}

Json message(std::string_view text) { return parse_json(text).value(); }

TEST(AgentMethods, RepliesCarryTheIdAsSentAndNotificationsGetNone) {
  App app = headless_app();
  struct Case {
    const char* in;
    const char* out;  // empty: no reply
  };
  const Case cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", R"({"jsonrpc":"2.0","id":1,"result":{}})"},
      {R"({"id":"a","method":"ping"})", R"({"jsonrpc":"2.0","id":"a","result":{}})"},
      {R"({"id":1.5,"method":"ping"})", R"({"jsonrpc":"2.0","id":1.5,"result":{}})"},
      {R"({"id":{"k":[1]},"method":"ping"})", R"({"jsonrpc":"2.0","id":{"k":[1]},"result":{}})"},
      {R"({"id":null,"method":"ping"})", R"({"jsonrpc":"2.0","id":null,"result":{}})"},
      {R"({"method":"ping"})", ""},
      {R"({"id":3,"method":"prompts/list"})", R"({"jsonrpc":"2.0","id":3,"result":{"prompts":[]}})"},
      {R"({"id":4,"method":"notifications/initialized"})", ""},
      {R"({"method":"notifications/cancelled","params":{"requestId":2}})", ""},
      {R"({"method":"notifications/progress"})",
       R"({"jsonrpc":"2.0","id":null,"error":{"code":-32601,"message":"no such method: notifications/progress"}})"},
      {R"({"id":5,"method":"Ping"})",
       R"({"jsonrpc":"2.0","id":5,"error":{"code":-32601,"message":"no such method: Ping"}})"},
      {R"({"id":6,"method":"ping "})",
       R"({"jsonrpc":"2.0","id":6,"error":{"code":-32601,"message":"no such method: ping "}})"},
      {R"({"id":7,"method":7})", R"({"jsonrpc":"2.0","id":7,"error":{"code":-32601,"message":"no such method: "}})"},
      {R"([{"id":1,"method":"ping"}])",
       R"({"jsonrpc":"2.0","id":null,"error":{"code":-32601,"message":"no such method: "}})"},
      {R"({"id":8,"method":"tools/call","params":{"name":"lumatrope_nothing"}})",
       R"({"jsonrpc":"2.0","id":8,"error":{"code":-32602,"message":"no such tool: lumatrope_nothing"}})"},
      {R"({"id":9,"method":"resources/read","params":{"uri":"lumatrope://Start"}})",
       R"({"jsonrpc":"2.0","id":9,"error":{"code":-32602,"message":"no such resource: lumatrope://Start"}})"},
  };
  for (const Case& c : cases) {
    const auto reply = handle_jsonrpc_message(app, message(c.in));
    if (std::string_view(c.out).empty()) {
      EXPECT_FALSE(reply) << c.in << " -> " << compact_json_text(*reply);
    } else {
      ASSERT_TRUE(reply) << c.in;
      EXPECT_EQ(compact_json_text(*reply), c.out) << c.in;
    }
  }
}

TEST(AgentMethods, InitializeAnswersOneFixedDescriptionAndRecordsTheClient) {
  App app = headless_app();
  reset_agent_activity_log();
  for (const char* text :
       {R"({"id":1,"method":"initialize","params":{"protocolVersion":"2099-01-01",
                               "clientInfo":{"name":"probe-client"}}})",
        R"({"id":2,"method":"initialize"})", R"({"id":3,"method":"initialize","params":{"clientInfo":{"name":5}}})"}) {
    const auto reply = handle_jsonrpc_message(app, message(text));
    ASSERT_TRUE(reply);
    const Json& result = (*reply)["result"];
    EXPECT_EQ(compact_json_text(member_names(result)),
              R"(["protocolVersion","capabilities","serverInfo","instructions"])");
    EXPECT_EQ(result["protocolVersion"], "2024-11-05");
    EXPECT_EQ(compact_json_text(result["capabilities"]), R"({"tools":{},"resources":{}})");
    EXPECT_EQ(compact_json_text(result["serverInfo"]), R"({"name":"lumatrope","version":"0.2.1"})");
  }
  // Without an id nothing is answered, but the client is still recorded.
  EXPECT_FALSE(
      handle_jsonrpc_message(app, message(R"({"method":"initialize","params":{"clientInfo":{"name":"quiet"}}})")));
  const auto clients = recent_agent_clients();
  EXPECT_NE(std::find(clients.begin(), clients.end(), "probe-client"), clients.end());
  EXPECT_NE(std::find(clients.begin(), clients.end(), "quiet"), clients.end());
}

TEST(AgentMethods, InstructionsAreTheStartGuidesAndTheFixedText) {
  const std::string& text = agent_instruction_text();
  EXPECT_TRUE(
      text.starts_with("Two ways in. --mcp --connect drives the visible editor: call lumatrope_session "
                       "first to attach (allow_launch defaults false)."));
  EXPECT_TRUE(text.ends_with(", start at ai/SKILL.md."));
  EXPECT_EQ(text.size(), 1477u);
  EXPECT_EQ(initialize_result()["instructions"], text);
  EXPECT_EQ(start_guide_resource()["instructions"], text);
}

TEST(AgentMethods, ResourceListIsSeventeenFixedEntries) {
  App app = headless_app();
  const auto reply = handle_jsonrpc_message(app, message(R"({"id":1,"method":"resources/list"})"));
  ASSERT_TRUE(reply);
  const Json& list = (*reply)["result"]["resources"];
  ASSERT_EQ(list.size(), 17u);
  EXPECT_EQ(list[0]["uri"], "lumatrope://authoring");
  EXPECT_EQ(list[10]["uri"], "lumatrope://schema/scene");
  EXPECT_EQ(list[16]["uri"], "lumatrope://catalog");
  for (std::size_t k = 0; k < list.size(); ++k) {
    const Json names = member_names(list[k]);
    if (k == 11 || k == 12) {
      EXPECT_EQ(compact_json_text(names), R"(["uri","name","mimeType"])") << k;
    } else {
      EXPECT_EQ(compact_json_text(names), R"(["uri","name","description","mimeType"])") << k;
    }
    EXPECT_EQ(list[k]["mimeType"], "application/json");
  }
  const std::string review = list[3]["description"];
  EXPECT_EQ(review.size(), 229u);
  EXPECT_NE(review.find("timing, \n      lint"), std::string::npos);
  EXPECT_EQ(list, agent_resource_list());
}

}  // namespace
}  // namespace lt::app
