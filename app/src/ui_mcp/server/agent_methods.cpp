#include "lt/app/ui_mcp/server/agent_methods.hpp"

#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"
#include "lt/app/ui_mcp/resources/agent_resources.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"
#include "lt/app/ui_mcp/tools/tool_list.hpp"

namespace lt::app {

Json initialize_result() {
  Json capabilities = Json::object();
  capabilities["tools"] = Json::object();
  capabilities["resources"] = Json::object();
  Json server = Json::object();
  server["name"] = "lumatrope";
  server["version"] = std::string(kServerVersion);
  Json result = Json::object();
  result["protocolVersion"] = std::string(kAgentProtocolVersionText);
  result["capabilities"] = std::move(capabilities);
  result["serverInfo"] = std::move(server);
  result["instructions"] = agent_instruction_text();
  return result;
}

std::optional<Json> handle_jsonrpc_message(App& app, const Json& message) {
  const Json* id_member = message.is_object() ? find_member(message, "id") : nullptr;
  const std::optional<Json> id = id_member ? std::optional<Json>(*id_member) : std::nullopt;
  const Json* method_member = find_member(message, "method");
  const std::string method =
      method_member && method_member->is_string() ? method_member->get<std::string>() : std::string();
  const Json* params_member = find_member(message, "params");
  const Json params = params_member ? *params_member : Json::object();

  const auto answer = [&](Json result) -> std::optional<Json> {
    if (!id) return std::nullopt;
    return jsonrpc_result_reply(*id, std::move(result));
  };
  const auto error = [&](std::int64_t code, std::string_view text) -> std::optional<Json> {
    return jsonrpc_error_reply(id, code, text);
  };

  if (method == "initialize") {
    const Json* name = json_at_pointer(params, "/clientInfo/name");
    note_agent_client(name && name->is_string() ? name->get_ref<const std::string&>() : std::string_view(),
                      AgentClock::now());
    return answer(initialize_result());
  }
  if (method == "ping") return answer(Json::object());
  if (method == "tools/list") return answer(Json{{"tools", tool_list_json()}});
  if (method == "tools/call") {
    auto outcome = answer_tool_call(app, params);
    if (!outcome) return error(kInvalidParams, outcome.error());
    return answer(std::move(*outcome));
  }
  if (method == "resources/list") return answer(Json{{"resources", agent_resource_list()}});
  if (method == "resources/templates/list") return answer(Json{{"resourceTemplates", resource_template_list()}});
  if (method == "resources/read") {
    auto read = list_resources_or_read(params_member);
    if (!read) return error(kInvalidParams, read.error());
    return answer(std::move(*read));
  }
  if (method == "prompts/list") return answer(Json{{"prompts", Json::array()}});
  if (method == "lumatrope/session/probe") return answer(editor_identity_json(app));
  if (method == "notifications/initialized" || method == "notifications/cancelled") return std::nullopt;
  return error(kNoSuchMethod, "no such method: " + method);
}

}  // namespace lt::app
