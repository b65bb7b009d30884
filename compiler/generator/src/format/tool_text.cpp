#include "lt/fusion/tool_text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "lt/fusion/number_format.hpp"

namespace lt::fusion {
namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string written_input_name(const std::string& name) {
  if (name.find('.') == std::string::npos) return name;
  return "[" + quote_fusion_text(name) + "]";
}

std::string format_control_value(const ControlValue& value) {
  return std::visit(
      Overloaded{[](bool b) -> std::string { return b ? "true" : "false"; },
                 [](const std::string& s) { return quote_fusion_text(s); },
                 [](int64_t i) { return fmt::format("{}", i); }, [](double d) { return format_control_number(d); }},
      value);
}

}  // namespace

std::string format_input_value(const InputValue& value) {
  return std::visit(
      Overloaded{[](const RawValue& v) { return v.text; },
                 [](const FuIdValue& v) { return "FuID { " + quote_fusion_text(v.text) + " }"; },
                 [](const TextValue& v) { return quote_fusion_text(v.text); },
                 [](bool b) -> std::string { return b ? "1" : "0"; }, [](double d) { return format_fusion_number(d); },
                 [](const std::vector<double>& list) {
                   std::string out = "{ ";
                   for (size_t i = 0; i < list.size(); ++i) {
                     if (i > 0) out += ", ";
                     out += format_fusion_number(list[i]);
                   }
                   return out + " }";
                 }},
      value);
}

void append_fusion_input(std::string& out, const std::string& name, const InputBinding& binding, int indent) {
  const std::string tabs(static_cast<size_t>(std::max(indent, 0)), '\t');
  const std::string written = written_input_name(name);
  std::visit(
      Overloaded{[&](const InputValue& v) {
                   out += fmt::format("{}{} = Input {{ Value = {}, }},\n", tabs, written, format_input_value(v));
                 },
                 [&](const Connection& c) {
                   out += fmt::format("{0}{1} = Input {{\n{0}\tSourceOp = {2},\n{0}\tSource = {3},\n{0}}},\n", tabs,
                                      written, quote_fusion_text(c.source_tool), quote_fusion_text(c.source_output));
                 },
                 [&](const ExpressionBinding& e) {
                   out += fmt::format("{0}{1} = Input {{\n{0}\tValue = {2},\n{0}\tExpression = {3},\n{0}}},\n", tabs,
                                      written, format_input_value(e.value), quote_fusion_text(e.expression));
                 }},
      binding);
}

std::string write_fusion_input(const std::string& name, const InputBinding& binding, int indent) {
  std::string out;
  append_fusion_input(out, name, binding, indent);
  return out;
}

std::string write_fusion_tool(const std::string& name, const std::string& tool, const std::vector<FusionInput>& inputs,
                              const ToolExtras& extras) {
  std::string out = fmt::format("\t\t{} = {} {{\n", name, tool);
  if (!inputs.empty()) {
    out += "\t\t\tInputs = {\n";
    for (const auto& input : inputs) append_fusion_input(out, input.name, input.binding, 4);
    out += "\t\t\t},\n";
  }
  out += extras.after_inputs;
  if (extras.position) {
    out += fmt::format("\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {}, {} }} }},\n",
                       format_input_value(extras.position->first), format_input_value(extras.position->second));
  }
  if (extras.version) out += fmt::format("\t\t\tVersion = {}\n", *extras.version);
  out += extras.trailing;
  out += "\t\t},\n";
  return out;
}

InputBinding connect_input_to_output(const std::string& source_tool) { return Connection{source_tool, "Output"}; }

InputBinding connect_input_to_source(const std::string& source_tool, const std::string& source_output) {
  return Connection{source_tool, source_output};
}

std::string write_user_controls(const std::vector<UserControl>& controls, int indent) {
  if (controls.empty()) return {};
  const std::string tabs(static_cast<size_t>(std::max(indent, 0)), '\t');
  std::string out = tabs + "UserControls = ordered() {\n";
  for (size_t i = 0; i < controls.size(); ++i) {
    out += fmt::format("{}\t{} = {{\n", tabs, controls[i].name);
    for (const auto& attribute : controls[i].attributes) {
      out += fmt::format("{}\t\t{} = {},\n", tabs, attribute.key, format_control_value(attribute.value));
    }
    out += tabs + (i + 1 < controls.size() ? "\t},\n" : "\t}\n");
  }
  out += tabs + "},\n";
  return out;
}

std::string trim_number_zeros(const std::string& text) {
  if (text.find('.') == std::string::npos) return text;
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  while (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

std::string format_control_number(double x) {
  if (x == 0.0) return "0";
  if (!std::isfinite(x)) return format_fusion_number(x);
  const double log = std::floor(std::log10(std::fabs(x)));
  int e = 0;
  if (std::isnan(log)) {
    e = 0;
  } else if (log >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    e = std::numeric_limits<int32_t>::max();
  } else if (log <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    e = std::numeric_limits<int32_t>::min();
  } else {
    e = static_cast<int>(log);
  }
  if (e >= -4 && e <= 5) return trim_number_zeros(fmt::format("{:.{}f}", x, 5 - e));
  const std::string scientific = fmt::format("{:.5e}", x);
  const auto e_at = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e_at + 1);
  return fmt::format("{}e{}{:02d}", trim_number_zeros(scientific.substr(0, e_at)), exponent < 0 ? '-' : '+',
                     std::abs(exponent));
}

}  // namespace lt::fusion
