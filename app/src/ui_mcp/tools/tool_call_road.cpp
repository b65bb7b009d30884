#include <array>

#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"
#include "lt/app/ui_mcp/resources/agent_resources.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"
#include "lt/engine/history/edit_history.hpp"

namespace lt::app {
namespace {

constexpr std::array<std::string_view, 4> kWritingTools = {"lumatrope_run", "lumatrope_session", "lumatrope_render",
                                                           "lumatrope_batch"};

std::string string_at(const Json& value, std::string_view pointer) {
  const Json* found = json_at_pointer(value, pointer);
  return found && found->is_string() ? found->get<std::string>() : std::string();
}

Json paused_refusal() {
  Json refusal = Json::object();
  refusal["refused"] = true;
  refusal["code"] = "paused-by-user";
  refusal["changed"] = false;
  refusal["why"] = "paused by the user";
  refusal["hint"] =
      "the user pressed Stop in Lumatrope; reads still work, and writes resume when the user presses Resume";
  return refusal;
}

Json owner_only_refusal() {
  Json refusal = Json::object();
  refusal["refused"] = true;
  refusal["code"] = "owner-only";
  refusal["changed"] = false;
  refusal["why"] = "agent.activity pause, resume, open and settings belong to the user; status is readable";
  return refusal;
}

bool is_writing_tool(std::string_view tool) {
  return std::find(kWritingTools.begin(), kWritingTools.end(), tool) != kWritingTools.end();
}

}  // namespace

ToolOutcome call_tool_to_content(App& app, const Json& params) {
  ToolOutcome outcome = dispatch_tool_call(app, params);
  if (!outcome) return outcome;
  Json* content = find_member(*outcome, "content");
  if (!content || !content->is_array() || content->empty()) return outcome;
  Json& last = content->back();
  const Json* type = find_member(last, "type");
  Json* text = find_member(last, "text");
  if (!type || *type != "text" || !text || !text->is_string()) return outcome;
  const std::string& body = text->get_ref<const std::string&>();
  if (body.empty() || body.front() != '{') return outcome;
  auto parsed = parse_json(body, kAgentJsonDepth);
  if (!parsed || !parsed->is_object() || parsed->contains("apiVersion")) return outcome;
  (*parsed)["apiVersion"] = std::string(kAgentApiVersion);
  *text = compact_json_text(*parsed);
  return outcome;
}

ToolOutcome answer_tool_call(App& app, const Json& params) {
  const auto started = AgentClock::now();
  const std::string tool = string_at(params, "/name");
  const std::string command = string_at(params, "/arguments/command");
  note_agent_activity(started);

  const bool activity_command = tool == "lumatrope_run" && command == "agent.activity";
  if (is_writing_tool(tool) && agent_writes_paused() && !activity_command) {
    push_agent_action(started, "Refused", false);
    return tool_json_result(paused_refusal(), true);
  }
  if (activity_command) {
    const Json* action = json_at_pointer(params, "/arguments/args/action");
    if (action && action->is_string() && *action != "status") return tool_json_result(owner_only_refusal(), true);
  }

  const std::uint64_t revision_before = engine::history_revision(app.history);
  const std::int64_t index_before = engine::history_index(app.history);
  ToolOutcome outcome = call_tool_to_content(app, params);
  if (!outcome) return outcome;

  const Json* flag = find_member(*outcome, "isError");
  const bool is_error = flag && flag->is_boolean() && flag->get<bool>();
  const std::string text = string_at(*outcome, "/content/0/text");

  std::optional<std::string_view> label;
  if (tool == "lumatrope_run") {
    const bool output = is_agent_job_command(command);
    const bool noticeable = text.find("\"changed\":true") != std::string::npos || (!is_error && output);
    if (noticeable) {
      label = agent_action_word(command);
      if (label) push_agent_action(started, *label, !is_error);
    }
    if (!is_error && output) mark_agent_job_started(started);
  } else if (tool == "lumatrope_batch") {
    if (text.find("\"applied\":true") != std::string::npos) {
      label = "Batch";
      push_agent_action(started, "Batch", !is_error);
    }
  } else if (tool == "lumatrope_render") {
    if (!is_error) push_agent_action(started, "Rendered", true);
    return outcome;
  } else {
    return outcome;
  }

  std::optional<std::string> undo_label = label ? std::optional<std::string>(std::string(*label)) : std::nullopt;
  if (string_at(params, "/arguments/transaction") == "commit") undo_label = "Plan";
  if (!app.edit_transaction && engine::history_revision(app.history) != revision_before) {
    engine::squash_history_since(app.history, index_before, revision_before);
    engine::label_current_snapshot(app.history, undo_label.value_or("Edit"));
  }
  return outcome;
}

}  // namespace lt::app
