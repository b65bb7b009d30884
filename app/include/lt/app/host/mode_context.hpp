#pragma once
// What every command-line mode gets: the whole argument list (the program path first, the mode second)
// and the three standard streams. A mode gives the process exit code instead of ending the process, so
// every mode runs in-process in tests.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lt::app {

struct ModeContext {
  std::span<const std::string> args;
  std::ostream& out;
  std::ostream& err;
  std::istream& in;

  // Argument `index` (0 the program, 1 the mode); none when missing.
  [[nodiscard]] std::optional<std::string> argument(size_t index) const {
    if (index >= args.size()) return std::nullopt;
    return args[index];
  }
  // The first argument, or the empty text.
  [[nodiscard]] std::string_view first() const { return args.size() > 1 ? std::string_view(args[1]) : ""; }
};

// Exit codes of lumatrope-host.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUpdateRefused = 3;
inline constexpr int kExitFatal = 101;

// The value after the first argument exactly equal to `option`, anywhere in the list; none when the
// option is absent or last.
[[nodiscard]] std::optional<std::string> option_value(std::span<const std::string> args, std::string_view option);
// True when some argument equals `option` exactly.
[[nodiscard]] bool has_option(std::span<const std::string> args, std::string_view option);
// An unsigned decimal: one optional leading "+", then digits only, at most `maximum`.
[[nodiscard]] std::optional<uint64_t> read_unsigned_argument(std::string_view text,
                                                             uint64_t maximum = UINT64_MAX);

// The compile mode's arguments: input, optional output and optional "--comp n". "--comp" and its value
// are an option in any position, so they never stand in for the input or output path.
struct CompileArguments {
  std::string input;
  std::optional<std::string> output;
  std::optional<uint64_t> comp;
};
[[nodiscard]] CompileArguments read_compile_arguments(std::span<const std::string> args);

}  // namespace lt::app
