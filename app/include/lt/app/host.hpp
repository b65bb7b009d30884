#pragma once
// Entry of the editor program; lumatrope-host's main only forwards here so every mode runs in-process in tests.
#include <iosfwd>
#include <span>
#include <string>

namespace lt::app {

// Runs start-up and the mode selected by the arguments (argv[0] excluded) on the process's standard
// streams, and gives the process exit code.
int run_host(std::span<const std::string> args);

// The same on the given streams (tests run modes in-process and read what they print).
int run_host(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::istream& in);

}  // namespace lt::app
