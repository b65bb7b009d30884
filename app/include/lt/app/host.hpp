#pragma once
// Entry of the editor program; lumatrope-host's main only forwards here so every mode runs in-process in tests.
#include <span>
#include <string>

namespace lt::app {

// Runs the mode selected by the arguments (argv[0] excluded) and gives the process exit code.
int run_host(std::span<const std::string> args);

}  // namespace lt::app
