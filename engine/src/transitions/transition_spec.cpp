#include "lt/engine/transitions/transition_spec.hpp"

#include <algorithm>
#include <cmath>

namespace lt::engine {
namespace {

std::optional<std::string> text_member(const Json& object, std::string_view name) {
  const Json* value = find_member(object, name);
  if (value != nullptr && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

// Lengths are whole frames: halves away from zero, anything unusable becomes 1.
double read_frames(const Json* value) {
  if (value == nullptr || !value->is_number()) return 1.0;
  const double frames = value->get<double>();
  if (!std::isfinite(frames) || frames < 1.0) return 1.0;
  return std::round(frames);
}

using C = TransitionControl;

C number_control(const char* key, const char* label, double min, double max, double step) {
  C c;
  c.kind = C::Kind::Number;
  c.key = key;
  c.label = label;
  c.min = min;
  c.max = max;
  c.step = step;
  return c;
}

C choice_control(const char* key, const char* label, std::vector<std::string> options) {
  C c;
  c.kind = C::Kind::Choice;
  c.key = key;
  c.label = label;
  c.options = std::move(options);
  return c;
}

C toggle_control(const char* key, const char* label) {
  C c;
  c.kind = C::Kind::Toggle;
  c.key = key;
  c.label = label;
  return c;
}

const Json* param_or_default(const TransitionSpec& spec, std::string_view key, bool (Json::*is_kind)() const noexcept,
                             Json& defaults_holder) {
  if (const Json* own = find_member(spec.params, key); own != nullptr && (own->*is_kind)()) return own;
  defaults_holder = transition_defaults(spec.type);
  if (const Json* fallback = find_member(defaults_holder, key); fallback != nullptr && (fallback->*is_kind)()) {
    return fallback;
  }
  return nullptr;
}

}  // namespace

bool is_transition_type(std::string_view type) {
  return std::find(kTransitionTypes.begin(), kTransitionTypes.end(), type) != kTransitionTypes.end();
}

std::optional<TransitionSpec> read_transition(const Json& value) {
  const auto type = text_member(value, "type");
  if (!type || !is_transition_type(*type)) return std::nullopt;
  TransitionSpec spec;
  spec.id = text_member(value, "id").value_or("");
  spec.type = *type;
  spec.frames = read_frames(find_member(value, "frames"));
  spec.ease = text_member(value, "ease").value_or("easy");
  const auto align = text_member(value, "align");
  spec.align = align == "end"     ? TransitionAlign::End
               : align == "start" ? TransitionAlign::Start
                                  : TransitionAlign::Center;
  if (const Json* params = find_member(value, "params"); params != nullptr && params->is_object())
    spec.params = *params;
  spec.preset = text_member(value, "preset");
  if (const Json* extras = find_member(value, "extras"); extras != nullptr && extras->is_array()) spec.extras = *extras;
  spec.a = text_member(value, "a");
  if (const Json* promoted = find_member(value, "promoted"); promoted != nullptr && promoted->is_array()) {
    for (const Json& key : *promoted) {
      if (key.is_string()) spec.promoted.push_back(key.get<std::string>());
    }
  }
  return spec;
}

Json transition_to_json(const TransitionSpec& spec) {
  Json out = Json::object();
  out["id"] = spec.id;
  out["type"] = spec.type;
  out["frames"] = spec.frames;
  out["ease"] = spec.ease;
  out["align"] = align_name(spec.align);
  out["params"] = spec.params.is_object() ? spec.params : Json::object();
  if (spec.preset) out["preset"] = *spec.preset;
  if (spec.extras.is_array() && !spec.extras.empty()) out["extras"] = spec.extras;
  out["a"] = spec.a ? Json(*spec.a) : Json(nullptr);
  if (!spec.promoted.empty()) out["promoted"] = spec.promoted;
  return out;
}

std::string_view align_name(TransitionAlign align) {
  switch (align) {
    case TransitionAlign::Start:
      return "start";
    case TransitionAlign::End:
      return "end";
    case TransitionAlign::Center:
      break;
  }
  return "center";
}

Json transition_defaults(std::string_view type) {
  if (type == "wipe") return Json{{"angle", 0.0}, {"soft", 0.1}};
  if (type == "push") return Json{{"dir", "left"}};
  if (type == "slide") return Json{{"dir", "left"}, {"over", true}};
  if (type == "iris") return Json{{"shape", "circle"}, {"soft", 0.1}, {"cx", 0.5}, {"cy", 0.5}};
  if (type == "zoom") return Json{{"dir", "in"}, {"blur", 0.3}, {"amount", 0.4}};
  return Json::object();
}

std::vector<TransitionControl> transition_controls(std::string_view type) {
  const std::vector<std::string> directions = {"left", "right", "up", "down"};
  if (type == "wipe")
    return {number_control("angle", "Angle", -360, 360, 1), number_control("soft", "Softness", 0, 1, 0.01)};
  if (type == "push") return {choice_control("dir", "Direction", directions)};
  if (type == "slide") return {choice_control("dir", "Direction", directions), toggle_control("over", "Over")};
  if (type == "iris") {
    return {choice_control("shape", "Shape", {"circle", "box"}), number_control("soft", "Softness", 0, 1, 0.01),
            number_control("cx", "Centre X", 0, 1, 0.01), number_control("cy", "Centre Y", 0, 1, 0.01)};
  }
  if (type == "zoom") {
    return {choice_control("dir", "Direction", {"in", "out"}), number_control("amount", "Amount", 0, 0.9, 0.01),
            number_control("blur", "Blur", 0, 1, 0.01)};
  }
  return {};
}

double transition_param_number(const TransitionSpec& spec, std::string_view key) {
  Json defaults;
  const Json* value = param_or_default(spec, key, &Json::is_number, defaults);
  return value == nullptr ? 0.0 : value->get<double>();
}

std::optional<bool> transition_param_bool(const TransitionSpec& spec, std::string_view key) {
  Json defaults;
  const Json* value = param_or_default(spec, key, &Json::is_boolean, defaults);
  if (value == nullptr) return std::nullopt;
  return value->get<bool>();
}

std::string transition_param_text(const TransitionSpec& spec, std::string_view key) {
  Json defaults;
  const Json* value = param_or_default(spec, key, &Json::is_string, defaults);
  return value == nullptr ? std::string() : value->get<std::string>();
}

}  // namespace lt::engine
