#pragma once
// Tool blocks and input entries of Fusion tool text. The writers never reorder, rename or drop
// what the caller passes; callers choose unique tool names. Every text that lands between double
// quotes (text and FuID values, connection names, expressions, dotted input names, control texts)
// is escaped here by quote_fusion_text, so callers pass texts as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lt::fusion {

struct RawValue {
  std::string text;  // already Fusion syntax, written as is
};
struct FuIdValue {
  std::string text;
};
struct TextValue {
  std::string text;
};
using InputValue = std::variant<RawValue, FuIdValue, TextValue, bool, double, std::vector<double>>;

struct Connection {
  std::string source_tool;
  std::string source_output;
};
struct ExpressionBinding {
  std::string expression;
  InputValue value;
};
using InputBinding = std::variant<InputValue, Connection, ExpressionBinding>;

struct FusionInput {
  std::string name;
  InputBinding binding;
};

struct ToolExtras {
  std::string after_inputs;
  std::string trailing;
  std::optional<std::string> version;
  std::optional<std::pair<InputValue, InputValue>> position;
};

using ControlValue = std::variant<bool, std::string, int64_t, double>;
struct ControlAttribute {
  std::string key;
  ControlValue value;
};
struct UserControl {
  std::string name;
  std::vector<ControlAttribute> attributes;
};

// One tool block at two tabs, ending in a line feed.
[[nodiscard]] std::string write_fusion_tool(const std::string& name, const std::string& tool,
                                            const std::vector<FusionInput>& inputs, const ToolExtras& extras = {});
// One input entry at `indent` tabs; a name holding a point is written as ["name"].
[[nodiscard]] std::string write_fusion_input(const std::string& name, const InputBinding& binding, int indent);
// Appends the same entry to `out` (the writers build one buffer).
void append_fusion_input(std::string& out, const std::string& name, const InputBinding& binding, int indent);

[[nodiscard]] InputBinding connect_input_to_output(const std::string& source_tool);
[[nodiscard]] InputBinding connect_input_to_source(const std::string& source_tool, const std::string& source_output);

[[nodiscard]] std::string format_input_value(const InputValue& value);

// The UserControls block at `indent` tabs; empty text for no controls.
[[nodiscard]] std::string write_user_controls(const std::vector<UserControl>& controls, int indent);

// Six significant digits without trailing zeros, for user-control numbers and layout positions.
[[nodiscard]] std::string format_control_number(double x);
[[nodiscard]] std::string trim_number_zeros(const std::string& text);

}  // namespace lt::fusion
