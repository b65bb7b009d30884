#include "lt/fusion/node_param_mapping.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "lt/fusion/node_graph.hpp"
#include "lt/fusion/node_spec_table.hpp"
#include "lt/fusion/number_format.hpp"

namespace lt::fusion {
namespace {

const Json kEmptyObject = Json::object();

const Json& object_or_empty(const Json* value) {
  return value != nullptr && value->is_object() ? *value : kEmptyObject;
}

std::vector<std::string> read_target_list(const Json* value) {
  std::vector<std::string> out;
  if (value == nullptr) return out;
  if (value->is_string()) {
    out.push_back(value->get<std::string>());
  } else if (value->is_array()) {
    for (const Json& item : *value) {
      if (item.is_string()) out.push_back(item.get<std::string>());
    }
  }
  return out;
}

// A member counts as set when it is present, not null and not false.
bool is_set(const Json& param, const char* name) {
  const Json* member = find_member(param, name);
  return member != nullptr && !member->is_null() && *member != Json(false);
}

bool is_true(const Json& object, const char* name) {
  const Json* member = find_member(object, name);
  return member != nullptr && *member == Json(true);
}

// The selector's value: the node's param when present, else that param's default in the node table.
const Json* selector_value(const Json& params, const Json& spec, std::string_view key) {
  if (const Json* own = find_member(params, key)) return own;
  const Json* selector = find_param_spec(spec, key);
  return selector != nullptr ? find_member(*selector, "default") : nullptr;
}

}  // namespace

double spec_number(const Json* value, double fallback) {
  if (value == nullptr) return fallback;
  if (value->is_number()) return value->get<double>();
  if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    char* end = nullptr;
    // Decimal texts only: no hexadecimal, infinities or not-a-number reach a tool input.
    const bool hex = text.find_first_of("xX") != std::string::npos;
    const double number = std::strtod(text.c_str(), &end);
    if (!text.empty() && !hex && end == text.c_str() + text.size() && std::isfinite(number)) return number;
  }
  return fallback;
}

std::string selector_text(const Json* value) {
  if (value == nullptr) return {};
  if (value->is_string()) return value->get<std::string>();
  return compact_json_text(*value);
}

std::vector<std::string> param_targets(const Json& param, const Json& params, const Json& spec) {
  const Json* by = find_member(param, "fusion_by");
  if (by == nullptr) return read_target_list(find_member(param, "fusion"));
  const std::string_view key = string_member(*by, "select");
  const Json* chooser = selector_value(object_or_empty(&params), spec, key);
  if (chooser == nullptr) return {};
  const Json* map = find_member(*by, "map");
  return read_target_list(map != nullptr ? find_member(*map, selector_text(chooser)) : nullptr);
}

std::optional<int64_t> param_component(const Json& param) {
  const Json* component = find_member(param, "component");
  if (component == nullptr || !component->is_number_integer()) return std::nullopt;
  if (component->is_number_unsigned()) {
    const auto c = component->get<uint64_t>();
    return c <= 3 ? std::optional<int64_t>(static_cast<int64_t>(c)) : std::nullopt;
  }
  const auto c = component->get<int64_t>();
  return c >= 0 && c <= 3 ? std::optional<int64_t>(c) : std::nullopt;
}

std::optional<MappedParam> map_param(const Json& param, const Json& params_value, const Json& spec,
                                     double frame_width, double frame_height, const MappingRules& rules) {
  const Json& params = object_or_empty(&params_value);
  if (rules.selector && is_true(param, "selector")) return std::nullopt;
  MappedParam out;
  out.targets = param_targets(param, params, spec);
  if (out.targets.empty()) return std::nullopt;
  const std::string_view key = string_member(param, "key");
  const Json* own = find_member(params, key);
  const Json* value = own != nullptr ? own : find_member(param, "default");
  if (rules.omit_when_absent && is_true(param, "omitWhenAbsent") && own == nullptr) return std::nullopt;
  if (rules.fuid) {
    if (const Json* fuid = find_member(param, "fuid"); fuid != nullptr && fuid->is_object()) {
      if (value == nullptr || !value->is_string()) return std::nullopt;
      const Json* text = find_member(*fuid, value->get_ref<const std::string&>());
      if (text == nullptr || !text->is_string()) return std::nullopt;
      out.fuid = text->get<std::string>();
      return out;
    }
  }
  const Json* codes = rules.codes ? find_member(param, "codes") : nullptr;
  const Json* value_map = rules.value_map ? find_member(param, "value_map") : nullptr;
  if (codes != nullptr) {
    const Json* code = codes->is_object() && value != nullptr && value->is_string()
                           ? find_member(*codes, value->get_ref<const std::string&>())
                           : nullptr;
    if (code == nullptr || !code->is_number()) return std::nullopt;
    out.value = code->get<double>();
  } else if (value_map != nullptr) {
    const Json* entry = find_member(*value_map, selector_text(value));
    if (entry == nullptr) return std::nullopt;
    out.value = spec_number(entry, 0.0);
  } else {
    out.value = spec_number(value, 0.0);
  }
  out.gain = spec_number(find_member(param, "gain"), 1.0);
  if (rules.gain_from) {
    const std::string_view from = string_member(param, "gain_from");
    if (from == "frame_width") out.gain *= frame_width;
    if (from == "frame_height") out.gain *= frame_height;
  }
  out.offset = spec_number(find_member(param, "offset"), 0.0);
  out.mapped = out.value * out.gain + out.offset;
  out.component = param_component(param);
  return out;
}

void write_mapped_param(const MappedParam& mapped, InputEntries& entries, PointAccumulator& points) {
  for (const std::string& target : mapped.targets) {
    if (mapped.fuid) {
      entries.set(target, InputValue(FuIdValue{*mapped.fuid}));
    } else if (mapped.component) {
      points[target][*mapped.component] = mapped.mapped;
      entries.placeholder(target);
    } else {
      entries.set(target, InputValue(mapped.mapped));
    }
  }
}

std::vector<FusionInput> collect_inline_inputs(const Json& node_graph, const std::string& host_tool) {
  const Json* nodes = node_graph.is_object() ? find_member(node_graph, "nodes") : nullptr;
  if (nodes == nullptr || !nodes->is_array()) return {};
  const NodeGraph graph = read_node_graph(node_graph);
  for (const std::string& id : graph.order) {
    const Json& node = graph.nodes.at(id);
    const Json* spec = find_node_spec(node);
    if (spec == nullptr || string_member(*spec, "tier") != "inline" || string_member(*spec, "fusion") != host_tool) {
      continue;
    }
    InputEntries entries;
    PointAccumulator points;
    const Json* params = find_member(*spec, "params");
    const Json& values = object_or_empty(find_member(node, "params"));
    if (params != nullptr && params->is_array()) {
      for (const Json& param : *params) {
        if (auto mapped = map_param(param, values, *spec, 0.0, 0.0, kInlineRules))
          write_mapped_param(*mapped, entries, points);
      }
    }
    resolve_point_inputs(entries, points);
    return entries.finish();
  }
  return {};
}

std::string write_mask_tool(const std::string& name, const Json& node, const Json& spec, int64_t frame_width,
                            int64_t frame_height, double x) {
  InputEntries entries;
  PointAccumulator points;
  const Json& values = object_or_empty(find_member(node, "params"));
  if (const Json* params = find_member(spec, "params"); params != nullptr && params->is_array()) {
    for (const Json& param : *params) {
      if (auto mapped = map_param(param, values, spec, static_cast<double>(frame_width),
                                  static_cast<double>(frame_height), kMaskRules))
        write_mapped_param(*mapped, entries, points);
    }
  }
  resolve_point_inputs(entries, points);
  std::string kind(string_member(spec, "fusion"));
  if (const Json* by = find_member(spec, "fusion_tool_by"); by != nullptr && by->is_object()) {
    const Json* chooser = selector_value(values, spec, string_member(*by, "select"));
    const Json* map = find_member(*by, "map");
    const Json* tool = chooser != nullptr && map != nullptr ? find_member(*map, selector_text(chooser)) : nullptr;
    if (tool != nullptr && tool->is_string()) kind = tool->get<std::string>();
  }
  ToolExtras extras;
  extras.position = std::pair{InputValue(x), InputValue(260.0)};
  return write_fusion_tool(name, kind, entries.finish(), extras);
}

std::optional<LinearParamSpec> read_param_spec(std::string_view node_key, std::string_view param_key) {
  static constexpr std::array<std::string_view, 8> kWired = {"blur", "glow",   "lens",    "grain",
                                                             "shadow", "colour", "dirblur", "zoomblur"};
  if (std::find(kWired.begin(), kWired.end(), node_key) == kWired.end()) return std::nullopt;
  const Json* spec = find_node_spec_by_key(node_key);
  if (spec == nullptr || tier_refuses_node(*spec)) return std::nullopt;
  const Json* param = find_param_spec(*spec, param_key);
  if (param == nullptr) return std::nullopt;
  for (const char* refused : {"selector", "component", "fusion_by", "fuid", "codes", "value_map", "gain_from"}) {
    if (is_set(*param, refused)) return std::nullopt;
  }
  if (string_member(*param, "type") != "number") return std::nullopt;
  const Json* fusion = find_member(*param, "fusion");
  if (fusion == nullptr || !fusion->is_array()) return std::nullopt;
  LinearParamSpec out;
  out.inputs = read_target_list(fusion);
  if (out.inputs.empty()) return std::nullopt;
  out.gain = spec_number(find_member(*param, "gain"), 1.0);
  out.offset = spec_number(find_member(*param, "offset"), 0.0);
  return out;
}

std::optional<PointParamSpec> read_point_param_spec(std::string_view node_key, std::string_view param_key) {
  if (node_key != "lens" && node_key != "zoomblur" && node_key != "shadow") return std::nullopt;
  const Json* spec = find_node_spec_by_key(node_key);
  if (spec == nullptr || tier_refuses_node(*spec)) return std::nullopt;
  const Json* param = find_param_spec(*spec, param_key);
  if (param == nullptr) return std::nullopt;
  const auto component = param_component(*param);
  if (!component || *component >= 2 || string_member(*param, "type") != "number") return std::nullopt;
  const Json* fusion = find_member(*param, "fusion");
  if (fusion == nullptr || !fusion->is_array() || fusion->empty() || !fusion->front().is_string()) {
    return std::nullopt;
  }
  return PointParamSpec{fusion->front().get<std::string>(), *component,
                        spec_number(find_member(*param, "gain"), 1.0),
                        spec_number(find_member(*param, "offset"), 0.0)};
}

std::string keep_alphanumerics(const std::string& text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c >= 0 && (u_isalpha(c) || u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || u_getNumericValue(c) != U_NO_NUMERIC_VALUE)) {
      out.append(text, static_cast<size_t>(start), static_cast<size_t>(i - start));
    }
  }
  return out;
}

std::string control_name(const std::string& label) {
  // The name becomes a Fusion input name: only ASCII letters and digits survive.
  std::string name = keep_fusion_name_chars(keep_alphanumerics(label));
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) name.insert(0, "Ctl");
  return name;
}

}  // namespace lt::fusion
