#include "lt/app/ui_command/object_style.hpp"

#include "lt/app/ui_command/command_parsing.hpp"
#include "lt/app/ui_command/command_running.hpp"

namespace lt::app {

std::optional<std::string> apply_object_style(App& app, const Json& style) {
  if (!style.is_object()) return std::string("style must be an object of design keys");
  for (auto it = style.begin(); it != style.end(); ++it) {
    // Straight to the runner: a style is part of the creation, not a run of its own in the log.
    auto command = parse_command("property.set", Json{{"key", it.key()}, {"value", it.value()}});
    if (!command) return command.error();
    const CommandResult result = run_command(app, std::move(*command));
    if (!result.changed && !reply_means_unchanged(result)) return result.reply;
  }
  return std::nullopt;
}

}  // namespace lt::app
