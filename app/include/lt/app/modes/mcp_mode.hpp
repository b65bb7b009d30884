#pragma once
// "--mcp": the agent server on standard input and output. With "--connect" or "--ui" anywhere it is the
// bridge-side process that drives the visible editor; otherwise a headless server on a private document.
#include <span>
#include <string>

#include "lt/app/host/mode_context.hpp"
#include "lt/app/ui_app/app.hpp"

namespace lt::app {

// The headless server's App: the first argument after the program that is shorter than two characters or
// does not begin with "--" names a project to open; else a fresh project that counts as saved, with the
// machine's video decoders probed.
[[nodiscard]] Result<App> build_headless_app(std::string font, std::span<const std::string> args);

[[nodiscard]] int run_mcp_mode(const ModeContext& context);

}  // namespace lt::app
