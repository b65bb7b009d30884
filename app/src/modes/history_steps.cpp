#include <ostream>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "mode_io.hpp"

namespace lt::app {
namespace {

// The step's name: the first element when the step is an array that begins with text; else "".
std::string step_name(const Json& step) {
  if (step.is_array() && !step.empty() && step.front().is_string()) return step.front().get<std::string>();
  return "";
}

bool run_step(engine::EditHistory& history, const std::string& name, const Json& step) {
  if (name == "push") {
    engine::push_history_snapshot(history, step.size() > 1 ? step[1] : Json());
    return true;
  }
  if (name == "undo") return engine::undo_snapshot(history) != nullptr;
  if (name == "redo") return engine::redo_snapshot(history) != nullptr;
  return false;
}

}  // namespace

int run_history_steps(const ModeContext& context) {
  const auto path = context.argument(2);
  if (!path) {
    context.err << "usage: lumatrope-host --history <steps.json>\n";
    return kExitUsage;
  }
  const auto text = read_mode_file(context, *path);
  if (!text) return kExitUsage;
  const auto steps = parse_json(*text);
  if (!steps) return refuse_with_json(context, steps.error());

  engine::EditHistory history = engine::history_new();
  // Step by step onto the stream: each item carries a whole document, so the list is never held whole.
  std::ostream& out = context.out;
  out << "{\"ok\":true,\"limit\":" << engine::kHistoryLimit << ",\"steps\":[";
  if (steps->is_array()) {
    bool first = true;
    for (const Json& step : *steps) {
      if (!out) break;
      const std::string name = step_name(step);
      const bool moved = run_step(history, name, step);
      const engine::HistorySnapshot current = engine::current_snapshot(history);
      out << (first ? "" : ",") << "{\"op\":" << quoted_text(name) << ",\"moved\":" << (moved ? "true" : "false")
          << ",\"index\":" << engine::history_index(history) << ",\"len\":" << engine::history_len(history)
          << ",\"doc\":" << (current ? compact_json_text(*current) : "null") << "}";
      first = false;
    }
  }
  out << "]}\n";
  return kExitDone;
}

}  // namespace lt::app
