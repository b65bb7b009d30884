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
  std::string items;
  if (steps->is_array()) {
    for (const Json& step : *steps) {
      const std::string name = step_name(step);
      const bool moved = run_step(history, name, step);
      const engine::HistorySnapshot current = engine::current_snapshot(history);
      if (!items.empty()) items += ',';
      items += "{\"op\":" + quoted_text(name) + ",\"moved\":" + (moved ? "true" : "false") +
               ",\"index\":" + std::to_string(engine::history_index(history)) +
               ",\"len\":" + std::to_string(engine::history_len(history)) +
               ",\"doc\":" + (current ? compact_json_text(*current) : "null") + "}";
    }
  }
  context.out << "{\"ok\":true,\"limit\":" << engine::kHistoryLimit << ",\"steps\":[" << items << "]}\n";
  return kExitDone;
}

}  // namespace lt::app
