#include "lt/fusion/node_params.hpp"

#include <fmt/format.h>
#include <unicode/unistr.h>

#include <cstdlib>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"

namespace lt::fusion {
namespace {

double read_param_value(const Json& params, const std::string& key, double fallback) {
  if (!params.is_object()) return fallback;
  const auto it = params.find(key);
  if (it == params.end()) return fallback;
  if (it->is_number()) return it->get<double>();
  if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
  if (it->is_string()) {
    const std::string text = it->get<std::string>();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(value)) return value;
  }
  return fallback;
}

}  // namespace

std::string capitalise_word(const std::string& text) {
  if (text.empty()) return text;
  const icu::UnicodeString whole = icu::UnicodeString::fromUTF8(text);
  const int32_t first_length = U16_LENGTH(whole.char32At(0));
  icu::UnicodeString head(whole, 0, first_length);
  icu::UnicodeString tail(whole, first_length);
  head.toUpper();
  tail.toLower();
  std::string out;
  head.append(tail).toUTF8String(out);
  return out;
}

ParamInputResult write_node_param_input(const std::string& tool, const std::string& key, double scale, double still,
                                        const Json& param_keyframes, std::string& splines, FusionWarnings* warnings) {
  const Json* keys = nullptr;
  if (param_keyframes.is_object()) {
    const auto it = param_keyframes.find(key);
    if (it != param_keyframes.end() && it->is_array() && !it->empty()) keys = &*it;
  }
  if (keys != nullptr) {
    auto prepared = prepare_keyframes(scale_key_values(*keys, scale));
    if (prepared) {
      // Payload param keys may hold any character; a tool name keeps only [A-Za-z0-9_].
      const std::string spline = tool + keep_fusion_name_chars(capitalise_word(key)) + "Spline";
      splines += fmt::format(
          "\t\t{} = BezierSpline {{\n\t\t\tCtrlWZoom = false,\n\t\t\tKeyFrames = {{\n{}\n\t\t\t}}\n\t\t}},\n", spline,
          write_spline_keyframes(collect_prepared_keys(*prepared), false));
      return ParamSpline{spline};
    }
    if (warnings != nullptr) warnings->push_back(prepared.error());
  }
  return ParamValueText{format_fusion_number(still * scale)};
}

std::string write_spline_input(const std::string& input, const ParamInputResult& result, const std::string& indent) {
  if (const auto* value = std::get_if<ParamValueText>(&result)) {
    return fmt::format("{}{} = Input {{ Value = {}, }},\n", indent, input, value->text);
  }
  return fmt::format("{0}{1} = Input {{\n{0}\tSourceOp = {2},\n{0}\tSource = \"Value\",\n{0}}},\n", indent, input,
                     quote_fusion_text(std::get<ParamSpline>(result).name));
}

InputBinding bind_param_input(const std::string& tool, const Json& param_keyframes, std::string& splines,
                              const std::string& key, double still, FusionWarnings* warnings) {
  const ParamInputResult result = write_node_param_input(tool, key, 1.0, still, param_keyframes, splines, warnings);
  if (const auto* spline = std::get_if<ParamSpline>(&result)) return connect_input_to_source(spline->name, "Value");
  return InputValue(still);
}

InputBinding bind_linked_param_input(const Json& params, const std::string& tool, const Json& param_keyframes,
                                     std::string& splines, const NodeParamLinks& links, const std::string& key,
                                     double fallback, FusionWarnings* warnings) {
  const double still = read_param_value(params, key, fallback);
  InputBinding binding = bind_param_input(tool, param_keyframes, splines, key, still, warnings);
  if (const auto link = links.find(key); link != links.end()) return ExpressionBinding{link->second, InputValue(still)};
  return binding;
}

}  // namespace lt::fusion
