#pragma once
// The developer console without a window: each request line on standard input is answered at once
// against one editor state, on the calling thread. A named command ("cmd <id> [JSON]") runs through the
// same road as an agent's run and answers with the same receipt; pointer, key and screenshot lines need
// a window.
#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "lt/app/host/mode_context.hpp"
#include "lt/app/ui_app/app.hpp"

namespace lt::app {

enum class ConsoleTurn { go_on, quit };

// Answers one line on `out` (replies and refusals alike); comments and empty lines do nothing.
ConsoleTurn answer_console_line(App& app, std::string_view line, std::ostream& out);
// The UI state as JSON: project, composition, selection, history and the last reply.
[[nodiscard]] Json console_state_json(const App& app);

// Reads lines until the input ends or a quit line; gives the exit code.
int run_headless_dev_console(App& app, std::istream& in, std::ostream& out, std::ostream& err);
// The "--dev [project]" mode.
int run_dev_mode(const ModeContext& context);

}  // namespace lt::app
