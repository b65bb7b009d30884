// lumatrope_run: one named command with a revision lock, a dry run, plan transactions and a receipt.
#include <array>
#include <chrono>

#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_command/command_running.hpp"
#include "lt/app/ui_command/result_details.hpp"
#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/tools/agent_views.hpp"
#include "lt/app/ui_mcp/tools/command_road.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"

namespace lt::app {
namespace {

constexpr std::size_t kTouchesMarked = 64;
constexpr std::array<std::string_view, 10> kLinkRefusalNames = {"Type", "Cycle",    "Locked", "Missing", "Self",
                                                                "Unit", "Readonly", "Busy",   "Axis",    "Keyed"};

Json revision_conflict(std::string_view command, const std::string& expected, const std::string& current) {
  Json refusal = Json::object();
  refusal["id"] = std::string(command);
  refusal["changed"] = false;
  refusal["refused"] = true;
  refusal["conflict"] = true;
  refusal["why"] = "document revision changed; inspect current state before retrying";
  refusal["expected_revision"] = expected;
  refusal["current_revision"] = current;
  return refusal;
}

void mark_agent_touches(const Json& changes) {
  const Json* list = find_member(changes, "list");
  if (!list || !list->is_array()) return;
  const auto now = AgentClock::now();
  std::size_t seen = 0;
  for (const Json& entry : *list) {
    if (seen++ == kTouchesMarked) break;
    const Json* object = find_member(entry, "object");
    if (!object || !object->is_string()) continue;
    const Json* key = find_member(entry, "key");
    const bool removed = key && *key == "$removed";
    if (removed) continue;
    record_agent_touch(object->get<std::string>(), now, key && *key == "$created");
  }
}

// The receipt after the command ran: revision, time, touches, changes, details, units and readings.
void enrich_receipt(App& app, Json& receipt, std::string_view command, const AgentCommandOutcome& outcome,
                    std::chrono::steady_clock::time_point started, std::vector<Json> readings) {
  receipt["revision"] = document_json_text(app);
  receipt["ms"] =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  if (command.size() > 4 && command.starts_with("link.") && !outcome.result.changed) {
    const Json* why = find_member(receipt, "why");
    if (why && why->is_string()) {
      const auto& text = why->get_ref<const std::string&>();
      if (std::find(kLinkRefusalNames.begin(), kLinkRefusalNames.end(), text) != kLinkRefusalNames.end()) {
        receipt["reason"] = text;
      }
    }
  }
  mark_agent_touches(outcome.changes);
  if (!outcome.changes.is_null()) {
    const Json* list = find_member(outcome.changes, "list");
    receipt["changes"] = list ? *list : Json(nullptr);
    const Json* truncated = find_member(outcome.changes, "truncated");
    if (truncated && *truncated == true) receipt["changesTruncated"] = true;
  }
  const Json details = take_result_fields();
  const bool validated_dry_run = is_validated_dry_run(find_member(details, "scene"));
  if (details.is_object()) {
    for (const auto& [name, value] : details.items()) receipt[name] = value;
  }
  if (validated_dry_run) {
    receipt["read"] = true;
    remove_member_moving_last(receipt, "refused");
    remove_member_moving_last(receipt, "noop");
  }
  if (auto view = command_units_view(app, command)) {
    if (const Json* refusal = find_member(*view, "refusal")) {
      for (const char* member : {"code", "valid", "example"}) {
        if (const Json* value = find_member(*refusal, member)) receipt[member] = *value;
      }
      receipt["refused"] = true;
    }
    if (const Json* stagger = json_at_pointer(*view, "/anim/stagger")) receipt["stagger"] = *stagger;
    receipt["units"] = std::move(*view);
  }
  if (!readings.empty()) {
    receipt["readings"] = Json(std::move(readings));
    receipt["read"] = true;
    if (!outcome.result.changed) {
      remove_member_moving_last(receipt, "refused");
      remove_member_moving_last(receipt, "noop");
    }
  }
}

}  // namespace

bool is_validated_dry_run(const Json* detail) {
  if (!detail || !detail->is_object()) return false;
  const Json* dry = find_member(*detail, "dryRun");
  const Json* validated = find_member(*detail, "validated");
  return dry && *dry == true && validated && *validated == true;
}

std::string resolve_status_line(const ResolveLinkView& link) {
  const auto trim = [](std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::string();
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
  };
  if (link.connected) {
    const std::string project = trim(link.project);
    const std::string timeline = trim(link.timeline);
    if (project.empty()) return "Resolve connected";
    if (timeline.empty()) return "Resolve connected: " + project;
    return "Resolve connected: " + project + " / " + timeline;
  }
  return link.last_error.empty() ? std::string("Resolve is not connected") : link.last_error;
}

ToolOutcome run_tool(App& app, const Json& arguments) {
  const std::string* command = text_argument(arguments, "command");
  if (!command || command->empty()) return failure("`command` is required - read lumatrope://commands");
  const Json* given_args = find_member(arguments, "args");
  const Json args = given_args ? *given_args : Json::object();

  if (const std::string* expected = text_argument(arguments, "expected_revision")) {
    const std::string current = document_json_text(app);
    if (*expected != current) return tool_json_result(revision_conflict(*command, *expected, current), true);
  }
  if (flag_argument(arguments, "dry_run")) {
    const Json answer = run_command_for_agent(app, *command, args);
    const Json* would = find_member(answer, "would");
    return tool_json_result(answer, !(would && *would == true));
  }
  const std::string* transaction = text_argument(arguments, "transaction");
  const std::string plan = transaction ? *transaction : std::string();
  if (plan == "begin" && !begin_edit_transaction(app)) return tool_text_result("a plan is already open", true);

  const auto started = std::chrono::steady_clock::now();
  start_output_capture();
  reset_result_fields();
  const AgentCommandOutcome outcome = run_command_with_changes(app, *command, args);
  std::vector<Json> readings = take_captured_outputs();
  Json receipt = command_receipt_json(outcome.result);
  enrich_receipt(app, receipt, *command, outcome, started, std::move(readings));

  if (plan == "commit") {
    const auto steps = commit_edit_transaction(app);
    receipt["committed"] = steps ? Json(*steps) : Json(nullptr);
  } else if (plan == "abort") {
    receipt["aborted"] = roll_back_edit_transaction(app);
  }

  const Json* read = find_member(receipt, "read");
  if (read && *read == true) return tool_json_result(receipt, false);
  const std::string* detail = text_argument(arguments, "detail");
  if (!detail || *detail != "full") cap_edit_receipt(receipt);
  const CommandResult& result = outcome.result;
  const bool is_error = !result.reply.empty() && !result.changed && !reply_means_unchanged(result);
  return tool_json_result(receipt, is_error);
}

}  // namespace lt::app
