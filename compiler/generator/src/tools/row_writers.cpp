#include "lt/fusion/row_writers.hpp"

#include <fmt/format.h>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"

namespace lt::fusion {
namespace {

std::string colour_parts(const Json& stop) {
  const auto colour = stop.is_object() ? stop.find("color") : stop.end();
  std::string out;
  for (size_t i = 0; i < 3; ++i) {
    double channel = 1.0;
    if (colour != stop.end() && colour->is_array() && i < colour->size() && (*colour)[i].is_number()) {
      channel = (*colour)[i].get<double>();
    }
    out += format_fusion_number(channel) + ", ";
  }
  return out;
}

std::vector<std::string> map_rows(const FrameValueMap& keys, const char* flags, double (*value)(double, bool),
                                  bool keep) {
  std::vector<std::string> rows;
  for (const auto& [frame, v] : keys) {
    rows.push_back(fmt::format("\t\t\t\t[{}] = {{ {}{} }}", frame, format_fusion_number(value(v, keep)), flags));
  }
  return rows;
}

double as_is(double v, bool) { return v; }
double kept_or_inverted(double v, bool keep) { return keep ? v : 1.0 - v; }

}  // namespace

std::string write_stop_row(const Json& stop, const std::string& indent) {
  return fmt::format("{}[{}] = {{ {}{} }}", indent, format_fusion_number(json_number_or(stop, "pos", 0.0) / 100),
                     colour_parts(stop), format_fusion_number(json_number_or(stop, "alpha", 1.0)));
}

std::string write_shape_stop_row(const Json& stop) {
  return fmt::format("\t\t\t\t\t\t\t[{}] = {{ {}{} }},", format_fusion_number(json_number_or(stop, "p", 0.0)),
                     colour_parts(stop), format_fusion_number(json_number_or(stop, "a", 1.0)));
}

std::vector<std::string> write_value_rows(const FrameValueMap& keys) { return map_rows(keys, "", as_is, true); }

std::vector<std::string> write_step_rows(const FrameValueMap& keys) {
  return map_rows(keys, ", Flags = { StepIn = true }", as_is, true);
}

std::vector<std::string> write_blend_rows(const FrameValueMap& keys, bool keep) {
  return map_rows(keys, "", kept_or_inverted, keep);
}

std::vector<FusionInput> connect_merge_inputs(const std::vector<std::string>& tools, size_t first) {
  std::vector<FusionInput> inputs;
  for (size_t i = 0; i < tools.size(); ++i) {
    inputs.push_back({fmt::format("Input{}", first + i + 1), connect_input_to_output(tools[i])});
  }
  return inputs;
}

}  // namespace lt::fusion
