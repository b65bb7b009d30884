#pragma once
// The road of one MCP tools/call inside the process that owns the document: the gates (user pause,
// owner-only actions), the dispatcher that routes to the ten tools, the API-version stamp, the activity
// log and the folding of undo snapshots. Everything runs on the thread that owns the App.
//
// A tool's refusal is a ToolResult with "isError" true; a Result failure (an unknown tool, a run without
// a command, a refused session argument) is the call's failure, answered as JSON-RPC error -32602.
#include <optional>
#include <string>
#include <string_view>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

using ToolOutcome = Result<Json>;

// The whole road: activity, pause and owner gates, dispatch with the stamp, log, undo folding.
[[nodiscard]] ToolOutcome answer_tool_call(App& app, const Json& params);
// The dispatcher and the "apiVersion" stamp, without gates or logging (batches call this for inner steps).
[[nodiscard]] ToolOutcome call_tool_to_content(App& app, const Json& params);
// Routes one call to its tool by exact name.
[[nodiscard]] ToolOutcome dispatch_tool_call(App& app, const Json& params);

// The tools with a body here.
[[nodiscard]] ToolOutcome run_tool(App& app, const Json& arguments);
[[nodiscard]] Json state_tool(const App& app, const Json& arguments);
[[nodiscard]] Json describe_tool(App& app, const Json& arguments);
[[nodiscard]] Json render_tool(App& app, const Json& arguments);
[[nodiscard]] Json look_tool(App& app, const Json& arguments);

// Cuts an over-long edit receipt's change and ease lists, saying so inside it.
void cap_edit_receipt(Json& receipt);
// Strips the describe answer's texts for people and shrinks its design schema to key names.
void describe_params_compact(Json& answer);

// True when the detail is an object whose "dryRun" and "validated" are both true.
[[nodiscard]] bool is_validated_dry_run(const Json* detail);

// The one sentence about the Resolve link.
struct ResolveLinkView {
  bool connected = false;
  std::string project;
  std::string timeline;
  std::string last_error;
};
[[nodiscard]] std::string resolve_status_line(const ResolveLinkView& link);

// Tool arguments read leniently: wrong types count as absent.
[[nodiscard]] bool flag_argument(const Json& arguments, std::string_view name);
[[nodiscard]] const std::string* text_argument(const Json& arguments, std::string_view name);
[[nodiscard]] std::optional<double> number_argument(const Json& arguments, std::string_view name);

}  // namespace lt::app
