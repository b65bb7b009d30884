#include "lt/fusion/node_keyed_params.hpp"

#include <algorithm>

#include "lt/fusion/node_building_blocks.hpp"
#include "lt/fusion/splines.hpp"

namespace lt::fusion {

std::vector<PreparedKey> prepare_mapped_keys(const Json& keys, const NumberFunction& f, FusionWarnings* warnings) {
  Json mapped = Json::array();
  if (keys.is_array()) {
    for (const Json& key : keys) {
      if (!key.is_object()) {
        mapped.push_back(key);
        continue;
      }
      Json copy = key;
      const Json* value = find_member(key, "value");
      copy["value"] = f(value != nullptr && value->is_number() ? value->get<double>() : 0.0);
      mapped.push_back(std::move(copy));
    }
  }
  auto prepared = prepare_keyframes(mapped);
  if (!prepared) {
    if (warnings != nullptr) warnings->push_back(prepared.error());
    return {};
  }
  return prepared->is_array() ? collect_prepared_keys(*prepared) : std::vector<PreparedKey>{};
}

std::vector<PreparedKey> prepare_scaled_keys(const Json& keys, double gain, double offset, FusionWarnings* warnings) {
  return prepare_mapped_keys(keys, [gain, offset](double v) { return v * gain + offset; }, warnings);
}

const Json* keyed_track(const Json* tracks, const std::string& key) {
  const Json* list = tracks != nullptr && tracks->is_object() ? find_member(*tracks, key) : nullptr;
  return list != nullptr && list->is_array() && !list->empty() ? list : nullptr;
}

InputBinding write_keyed_param_input(const std::string& spline, const std::string& key, double still,
                                     const Json* tracks, const NumberFunction& f, std::string& tools,
                                     FusionWarnings* warnings) {
  const Json* list = keyed_track(tracks, key);
  if (list == nullptr) return InputValue(f(still));
  if (const auto prepared = prepare_keyframes(*list); !prepared) {
    // A refused list keeps the still value: an empty spline would pin the input to nothing.
    if (warnings != nullptr) warnings->push_back(prepared.error());
    return InputValue(f(still));
  }
  const std::vector<PreparedKey> keys = prepare_mapped_keys(*list, f);
  tools += "\t\t" + spline + " = BezierSpline {\n\t\t\tCtrlWZoom = false,\n\t\t\tKeyFrames = {\n" +
           write_spline_keyframes(keys, false) + "\n\t\t\t}\n\t\t},\n";
  return connect_input_to_source(spline, "Value");
}

std::optional<std::vector<PreparedKey>> merge_component_keys(
    const std::vector<KeyComponent>& components, const Json* tracks,
    const std::function<double(const std::vector<double>&)>& combine, FusionWarnings* warnings) {
  std::vector<const Json*> lists;
  std::vector<double> statics;
  for (const KeyComponent& component : components) {
    lists.push_back(keyed_track(tracks, component.key));
    statics.push_back(component.still);
  }
  const auto keyed = static_cast<size_t>(std::count_if(lists.begin(), lists.end(), [](const Json* l) { return l; }));
  if (keyed == 0) return std::nullopt;
  if (keyed == 1) {
    const size_t j = static_cast<size_t>(std::find_if(lists.begin(), lists.end(), [](const Json* l) { return l; }) -
                                         lists.begin());
    return prepare_mapped_keys(
        *lists[j], [&](double v) { return substitute_and_evaluate(statics, j, combine, v); }, warnings);
  }
  std::vector<double> frames;
  for (const Json* list : lists) {
    if (list == nullptr) continue;
    for (const Json& key : *list) {
      const Json* frame = key.is_object() ? find_member(key, "frame") : nullptr;
      if (frame != nullptr && frame->is_number()) frames.push_back(frame->get<double>());
    }
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  Json merged = Json::array();
  for (const double frame : frames) {
    std::vector<double> values;
    for (size_t i = 0; i < lists.size(); ++i)
      values.push_back(lists[i] != nullptr ? sample_keys_linear(*lists[i], frame) : statics[i]);
    merged.push_back(Json{{"frame", frame},
                          {"value", combine(values)},
                          {"easing", "Linear"},
                          {"ease_handles", Json::array({0.33, 0.33, 0.66, 0.66})}});
  }
  return prepare_mapped_keys(merged, [](double v) { return v; }, warnings);
}

double sample_keys_linear(const Json& keys, double frame) {
  std::vector<std::pair<double, double>> points;
  if (keys.is_array()) {
    for (const Json& key : keys) {
      const Json* f = key.is_object() ? find_member(key, "frame") : nullptr;
      const Json* v = key.is_object() ? find_member(key, "value") : nullptr;
      if (f != nullptr && v != nullptr && f->is_number() && v->is_number())
        points.emplace_back(f->get<double>(), v->get<double>());
    }
  }
  if (points.empty()) return 0.0;
  if (frame <= points.front().first) return points.front().second;
  if (frame >= points.back().first) return points.back().second;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const auto [fa, va] = points[i];
    const auto [fb, vb] = points[i + 1];
    if (fa <= frame && frame <= fb) return va + (vb - va) * (fb > fa ? (frame - fa) / (fb - fa) : 0.0);
  }
  return points.back().second;
}

std::vector<ControlAttribute> slider_control_attributes(const std::string& name, double minimum, double maximum,
                                                        double fallback) {
  return {{"INPID_InputControl", std::string("SliderControl")},
          {"LINKID_DataType", std::string("Number")},
          {"INP_Integer", false},
          {"INP_MinScale", minimum},
          {"INP_MaxScale", maximum},
          {"INP_MinAllowed", minimum},
          {"INP_MaxAllowed", maximum},
          {"INP_Default", fallback},
          {"ICS_ControlPage", std::string("Controls")},
          {"LINKS_Name", name}};
}

}  // namespace lt::fusion
