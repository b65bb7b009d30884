#include "lt/app/ui_app/headless_console.hpp"

#include <fmt/format.h>

#include <istream>
#include <ostream>
#include <string>

#include "lt/app/host/dev_console.hpp"
#include "lt/app/host/resource_files.hpp"
#include "lt/app/host/test_font.hpp"
#include "lt/app/host/text_rules.hpp"
#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/app/ui_command/command_list.hpp"
#include "lt/app/ui_command/command_running.hpp"
#include "lt/app/ui_command/named_runs.hpp"
#include "lt/engine/history/edit_history.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kNoWindow = "no window in the headless console";

Json console_listing(const App& app) {
  Json rows = Json::array();
  for (const TimelineRow& row : app.timeline_rows) {
    Json entry = Json::object();
    entry["id"] = row.id;
    entry["name"] = row.name;
    entry["kind"] = row.kind;
    entry["track"] = row.track;
    rows.push_back(std::move(entry));
  }
  return rows;
}

// A named command typed at the console takes the agents' road and answers with the same receipt; what
// the command hands out comes first, one JSON line each.
void run_console_command(App& app, const UiDriverRequest& request, std::ostream& out) {
  start_output_capture();
  const CommandResult result = run_named_command(app, request.name, request.args, CommandOrigin::person);
  for (const Json& output : take_captured_outputs()) out << compact_json_text(output) << "\n";
  const Json receipt = command_receipt_json(result);
  log_console_command(request.name, request.args, !receipt.contains("refused"), result.reply);
  out << compact_json_text(receipt) << "\n";
}

Json command_id_list() {
  Json ids = Json::array();
  for (std::string_view id : command_list_ids()) ids.push_back(std::string(id));
  return ids;
}

}  // namespace

Json console_state_json(const App& app) {
  Json state = Json::object();
  state["project"] = project_display_name(app);
  state["path"] = app.project_path ? Json(app.project_path->string()) : Json(nullptr);
  state["unsaved"] = app.unsaved_changes;
  state["comp"] = app.comp_name;
  state["width"] = app.comp_width;
  state["height"] = app.comp_height;
  state["fps"] = app.fps;
  state["tracks"] = app.tracks.count;
  state["objects"] = app.timeline_rows.size();
  state["selected"] = selected_object_ids(app);
  state["playhead"] = app.playhead;
  state["canUndo"] = engine::can_undo(app.history);
  state["canRedo"] = engine::can_redo(app.history);
  state["transaction"] = app.edit_transaction.has_value();
  state["reply"] = app.reply;
  return state;
}

ConsoleTurn answer_console_line(App& app, std::string_view line, std::ostream& out) {
  const auto request = parse_ui_driver_request(line);
  if (!request) return ConsoleTurn::go_on;
  switch (request->kind) {
    case UiDriverKind::Commands:
      out << compact_json_text(command_id_list()) << "\n";
      break;
    case UiDriverKind::State:
      out << compact_json_text(console_state_json(app)) << "\n";
      break;
    case UiDriverKind::List:
      out << compact_json_text(console_listing(app)) << "\n";
      break;
    case UiDriverKind::Describe:
      out << compact_json_text(containers_view_json(app)) << "\n";
      break;
    case UiDriverKind::Begin:
      out << (begin_edit_transaction(app) ? "begun" : "REFUSED: a transaction is already open") << "\n";
      break;
    case UiDriverKind::Commit: {
      const auto steps = commit_edit_transaction(app);
      out << (steps ? fmt::format("committed ({} step(s))", *steps) : "REFUSED: no transaction is open") << "\n";
      break;
    }
    case UiDriverKind::Abort:
      out << (roll_back_edit_transaction(app) ? "rolled back" : "REFUSED: no transaction is open") << "\n";
      break;
    case UiDriverKind::Cmd:
      run_console_command(app, *request, out);
      break;
    case UiDriverKind::Can:
      out << compact_json_text(check_command_json(app, request->name, request->args)) << "\n";
      break;
    case UiDriverKind::Preview:
      out << "REFUSED: a dry run needs the agent server's preview, which the headless console does not have\n";
      break;
    case UiDriverKind::Quit:
      return ConsoleTurn::quit;
    case UiDriverKind::Unrecognised:
      out << "REFUSED: not a console request: " << request->text << "\n";
      break;
    case UiDriverKind::Schema:
    case UiDriverKind::Console:
    case UiDriverKind::Render:
    case UiDriverKind::Press:
    case UiDriverKind::Move:
    case UiDriverKind::Release:
    case UiDriverKind::Key:
    case UiDriverKind::Shot:
      out << "REFUSED: " << kNoWindow << "\n";
      break;
  }
  return ConsoleTurn::go_on;
}

int run_headless_dev_console(App& app, std::istream& in, std::ostream& out, std::ostream& err) {
  open_dev_console_log();
  err << "dev channel open, headless -- try: commands . state . cmd view.path\n";
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view trimmed = trim_unicode_space(line);
    if (trimmed.empty()) continue;
    if (answer_console_line(app, trimmed, out) == ConsoleTurn::quit) return kExitDone;
    out.flush();
  }
  return kExitDone;
}

int run_dev_mode(const ModeContext& context) {
  settle_dev_console_switch(context.args);
  settle_status_line_stream(context.args);
  std::string font;
  if (auto bytes = read_resource_file("assets/fonts/Inter-Regular.ttf")) {
    font = std::move(*bytes);
  } else if (auto test_font = load_test_font(context.err)) {
    font = std::move(test_font->data);
  }
  std::optional<std::string> project;
  for (std::size_t k = 2; k < context.args.size(); ++k) {
    const std::string& arg = context.args[k];
    if (arg.size() < 2 || !arg.starts_with("--")) {
      project = arg;
      break;
    }
  }
  App app;
  if (project) {
    auto opened = open_project_file(std::move(font), *project);
    if (!opened) {
      context.err << "could not open: " << opened.error() << "\n";
      return kExitUsage;
    }
    app = std::move(*opened);
  } else {
    app = build_app_state(std::move(font), 0);
    start_clean_project(app);
  }
  return run_headless_dev_console(app, context.in, context.out, context.err);
}

}  // namespace lt::app
