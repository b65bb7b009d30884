#include "lt/app/ui_command/command_running.hpp"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <utility>

#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_command/command_dispatch.hpp"
#include "lt/app/ui_command/command_parsing.hpp"
#include "lt/app/ui_command/preconditions.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

struct OutputChannel {
  std::uint64_t count = 0;
  std::optional<std::vector<Json>> capture;
};

OutputChannel& output_channel() {
  thread_local OutputChannel channel;
  return channel;
}

constexpr std::array<std::string_view, 14> kNoOpPhrases = {
    "already aligned",           "already there",
    "it is already that",        "already that",
    "already the same",          "already linked",
    "already corners",           "already smooth",
    "it was already inherited",  "no change",
    "unchanged: it is already",  "already has that handle",
    "no empty tracks to remove", "that exact export is already complete"};

struct ExactNoOp {
  std::string_view id;
  std::string_view reply;
};
constexpr std::array kExactNoOps = {
    ExactNoOp{"stagger.set", "unchanged: already set to that"}, ExactNoOp{"stagger.set", "already set to that"},
    ExactNoOp{"view.pixels", "already raster pixels"},          ExactNoOp{"view.pixels", "already vector pixels"},
    ExactNoOp{"transfer.mode", "already sending that way"},     ExactNoOp{"param.promote", "already in the basement"},
    ExactNoOp{"param.promote", "already on the panel"},
};

}  // namespace

CommandResult run_command(App& app, Command command) {
  std::string name(command.id);
  if (auto refusal = check_command_preconditions(command, app)) {
    app.reply = *refusal;
    return CommandResult{std::move(name), std::move(*refusal), {}, false};
  }
  app.reply.clear();
  const std::uint64_t outputs_before = output_channel().count;
  // An arm that edits in place and leaves the scene unreadable is taken back here; keeping the history
  // costs a list of shared snapshots, not a document copy.
  engine::EditHistory history_before = app.history;
  const bool unsaved_before = app.unsaved_changes;
  app.document_rejected = false;

  bool changed = dispatch_command_then_resync(app, std::move(command));

  if (app.document_rejected) {
    take_back_rejected_edit(app, std::move(history_before), unsaved_before);
    changed = false;
  }
  if (std::exchange(app.comp_context_changed, false)) refresh_composition_context(app);

  return settle_command_result(std::move(name), app.reply, changed, output_channel().count != outputs_before);
}

CommandResult settle_command_result(std::string name, std::string reply, bool changed, bool emitted_output) {
  CommandResult result{std::move(name), std::move(reply), {}, changed};
  if (result.reply.size() >= 10 && result.reply.starts_with("unchanged:")) {
    result.changed = false;
  } else if (result.changed && !emitted_output && units::trim_white_space(result.reply).empty()) {
    result.reply = result.name + " done";
  }
  return result;
}

void drop_force_unless_person(std::string_view id, Json& args, CommandOrigin origin) {
  constexpr std::array<std::string_view, 4> kForceCommands = {"app.quit", "edit.new", "edit.open", "project.recovery"};
  if (origin == CommandOrigin::agent && std::ranges::find(kForceCommands, id) != kForceCommands.end()) {
    (void)remove_member_moving_last(args, "force");
  }
}

Json check_command_json(const App& app, std::string_view id, const Json& args, CommandOrigin origin) {
  Json answer = Json::object();
  answer["id"] = std::string(id);
  Json given = args;
  drop_force_unless_person(id, given, origin);
  auto parsed = parse_command(id, given);
  if (!parsed) {
    answer["can"] = false;
    answer["why"] = parsed.error();
    return answer;
  }
  parsed->origin = origin;
  if (auto refusal = check_command_preconditions(*parsed, app)) {
    answer["can"] = false;
    answer["why"] = *refusal;
    return answer;
  }
  answer["can"] = true;
  answer["why"] = "";
  return answer;
}

void emit_command_output(Json value) {
  OutputChannel& channel = output_channel();
  ++channel.count;
  if (channel.capture) {
    channel.capture->push_back(std::move(value));
    return;
  }
  std::cout << compact_json_text(value) << "\n";
}

void start_output_capture() { output_channel().capture.emplace(); }

std::vector<Json> take_captured_outputs() {
  std::optional<std::vector<Json>> captured = std::exchange(output_channel().capture, std::nullopt);
  return captured ? std::move(*captured) : std::vector<Json>{};
}

std::uint64_t command_output_count() { return output_channel().count; }

bool reply_means_unchanged(const CommandResult& result) {
  if (result.changed) return false;
  for (std::string_view phrase : kNoOpPhrases) {
    if (result.reply.find(phrase) != std::string::npos) return true;
  }
  for (const ExactNoOp& exact : kExactNoOps) {
    if (result.name == exact.id && result.reply == exact.reply) return true;
  }
  return result.name == "transfer.scope" && result.reply.starts_with("already sending the ");
}

Json command_receipt_json(const CommandResult& result) {
  Json receipt = Json::object();
  receipt["id"] = result.name;
  receipt["changed"] = result.changed;
  receipt["why"] = result.reply;
  const bool noop = reply_means_unchanged(result);
  if (noop) receipt["noop"] = true;
  if (!result.changed && !noop) receipt["refused"] = true;
  if (!result.touched.empty()) receipt["touched"] = result.touched;
  return receipt;
}

}  // namespace lt::app
