#include <charconv>

#include "lt/app/host/mode_context.hpp"

namespace lt::app {

std::optional<std::string> option_value(std::span<const std::string> args, std::string_view option) {
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == option) {
      if (k + 1 < args.size()) return args[k + 1];
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool has_option(std::span<const std::string> args, std::string_view option) {
  for (const std::string& argument : args) {
    if (argument == option) return true;
  }
  return false;
}

std::optional<uint64_t> read_unsigned_argument(std::string_view text, uint64_t maximum) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  uint64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value > maximum) return std::nullopt;
  return value;
}

CompileArguments read_compile_arguments(std::span<const std::string> args) {
  CompileArguments read;
  size_t comp_at = args.size();
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--comp") {
      comp_at = k;
      break;
    }
  }
  // "--comp" only counts with a whole number after it; otherwise both are ordinary arguments.
  if (comp_at + 1 < args.size()) read.comp = read_unsigned_argument(args[comp_at + 1]);
  if (!read.comp) comp_at = args.size();
  size_t positional = 0;
  for (size_t k = 2; k < args.size(); ++k) {
    if (k == comp_at || k == comp_at + 1) continue;
    if (positional == 0) read.input = args[k];
    if (positional == 1) read.output = args[k];
    ++positional;
  }
  return read;
}

}  // namespace lt::app
