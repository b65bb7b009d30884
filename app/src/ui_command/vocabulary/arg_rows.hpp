#pragma once
// Argument descriptors written as table rows: choices as one text of space-separated words, so a
// table reads one row per argument. Rows of one command stand together, in print order.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lt/app/ui_command/arg_descriptor.hpp"

namespace lt::app {

struct ArgRow {
  std::string_view command;
  std::string_view name;
  ArgType type;
  bool required;
  std::string_view choices;
  std::string_view about;
  std::optional<ArgRange> range = std::nullopt;
  std::optional<std::string_view> default_text = std::nullopt;
};

[[nodiscard]] ArgDescriptor descriptor_from_row(const ArgRow& row);

// The rows of the fixed commands (proxy.build's rows serve proxy.rebuild too).
[[nodiscard]] std::span<const ArgRow> fixed_arg_rows();

}  // namespace lt::app
