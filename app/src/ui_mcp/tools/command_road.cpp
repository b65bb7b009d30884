// Until the command layer is in this build, every command is unknown to it and the registry is empty;
// the agent tools already take the road that a console command takes.
#include "lt/app/ui_mcp/tools/command_road.hpp"

#include <array>

#include <fmt/format.h>

namespace lt::app {
namespace {

// Replies that say the command had nothing to do; they are answers, not refusals.
constexpr std::array<std::string_view, 6> kUnchangedPhrases = {"unchanged:",     "already",       "nothing to",
                                                               "no change",      "nothing changed", "same value"};

}  // namespace

AgentCommandOutcome run_command_with_changes(App& app, std::string_view command, const Json& /*args*/) {
  AgentCommandOutcome outcome;
  outcome.name = std::string(command);
  outcome.reply = fmt::format("no such command: {}", command);
  app.reply = outcome.reply;
  return outcome;
}

Json run_command_for_agent(App& /*app*/, std::string_view command, const Json& /*args*/) {
  Json answer = Json::object();
  answer["id"] = std::string(command);
  answer["would"] = false;
  answer["why"] = fmt::format("no such command: {}", command);
  return answer;
}

bool reply_means_unchanged(const AgentCommandOutcome& outcome) {
  if (outcome.changed) return false;
  for (std::string_view phrase : kUnchangedPhrases) {
    if (outcome.reply.find(phrase) != std::string::npos) return true;
  }
  return false;
}

Json command_receipt_json(const AgentCommandOutcome& outcome) {
  Json receipt = Json::object();
  receipt["id"] = outcome.name;
  receipt["changed"] = outcome.changed;
  receipt["why"] = outcome.reply;
  const bool noop = reply_means_unchanged(outcome);
  if (noop) receipt["noop"] = true;
  if (!outcome.changed && !noop) receipt["refused"] = true;
  if (!outcome.touched.empty()) receipt["touched"] = outcome.touched;
  return receipt;
}

Json command_schema_json() { return Json::array(); }

bool is_batch_command(std::string_view /*command*/) { return false; }

namespace {
thread_local bool g_capturing = false;
thread_local std::vector<Json> g_captured;
thread_local Json g_details = Json::object();
}  // namespace

void begin_output_capture() {
  g_capturing = true;
  g_captured.clear();
}

std::vector<Json> take_output_capture() {
  std::vector<Json> taken;
  if (g_capturing) taken = std::move(g_captured);
  g_captured.clear();
  g_capturing = false;
  return taken;
}

void clear_result_details() { g_details = Json::object(); }

Json take_result_details() { return std::exchange(g_details, Json::object()); }

std::optional<Json> command_units_view(const App& /*app*/, std::string_view /*command*/) { return std::nullopt; }

std::optional<Json> design_units_view(const App& /*app*/) { return std::nullopt; }

}  // namespace lt::app
