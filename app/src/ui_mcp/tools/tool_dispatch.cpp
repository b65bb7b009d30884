#include <fmt/format.h>

#include <algorithm>

#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/app/ui_mcp/tools/agent_views.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"
#include "lt/app/ui_mcp/tools/tool_list.hpp"
#include "lt/app/ui_mcp/tools/tool_services.hpp"

namespace lt::app {
namespace {

// A value or a sentence, as a tool's text with the error flag on a sentence.
Json value_or_refusal(Result<Json> answer) {
  if (!answer) return tool_text_result(std::move(answer.error()), true);
  return tool_json_result(*answer, false);
}

}  // namespace

bool flag_argument(const Json& arguments, std::string_view name) {
  const Json* value = find_member(arguments, name);
  return value && value->is_boolean() && value->get<bool>();
}

const std::string* text_argument(const Json& arguments, std::string_view name) {
  const Json* value = find_member(arguments, name);
  return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

std::optional<double> number_argument(const Json& arguments, std::string_view name) {
  const Json* value = find_member(arguments, name);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

ToolOutcome dispatch_tool_call(App& app, const Json& params) {
  const Json* name_value = find_member(params, "name");
  const std::string name = name_value && name_value->is_string() ? name_value->get<std::string>() : std::string();
  const Json* given = find_member(params, "arguments");
  const Json arguments = given ? *given : Json::object();
  if (std::find(kAgentToolNames.begin(), kAgentToolNames.end(), name) == kAgentToolNames.end()) {
    return failure(fmt::format("no such tool: {}", name));
  }
  if (name == "lumatrope_session") return session_tool_in_editor(app, arguments);
  if (name == "lumatrope_authoring") return value_or_refusal(run_authoring_query(app, arguments));
  if (name == "lumatrope_run") return run_tool(app, arguments);
  if (name == "lumatrope_look") return look_tool(app, arguments);
  if (name == "lumatrope_list") return tool_json_result(project_listing_json(app), false);
  if (name == "lumatrope_batch") return run_batch_tool(app, arguments);
  if (name == "lumatrope_state") return state_tool(app, arguments);
  if (name == "lumatrope_render") return render_tool(app, arguments);
  if (name == "lumatrope_inspect") return value_or_refusal(run_inspect_tool(app, arguments));
  return describe_tool(app, arguments);
}

}  // namespace lt::app
