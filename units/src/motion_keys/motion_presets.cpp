#include "lt/units/motion_keys/motion_presets.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "lt/units/motion_keys/closest_name.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

struct Direction {
  std::string_view name;
  std::string_view axis;
  std::string_view sign;
};
constexpr Direction kDirections[] = {{"left", "x", "-="}, {"right", "x", "+="}, {"up", "y", "-="}, {"down", "y", "+="}};

const MotionPreset* find_preset(std::string_view name) {
  for (const auto& preset : motion_presets()) {
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

const PresetParam* find_param(const MotionPreset& preset, std::string_view name) {
  for (const auto& param : preset.params) {
    if (param.name == name) return &param;
  }
  return nullptr;
}

std::string suggestion(std::string_view word, std::span<const std::string_view> names) {
  const auto found = closest_name(word, names);
  return found ? "; did you mean " + quoted_text(*found) + "?" : std::string();
}

std::string distance_text(const Json& params, const MotionPreset& preset) {
  const Json value = preset_param_value(params, preset, "distance");
  if (value.is_number()) return compact_json_text(value) + "px";
  if (value.is_string()) return value.get<std::string>();
  return std::string(find_param(preset, "distance")->default_text);
}

std::string text_or(const Json& value, std::string_view fallback) {
  return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

// The decimal reader of pop's start scale: optional sign, digits with a point, optional exponent;
// the words for infinity and not-a-number read and are refused as not finite.
std::optional<double> read_scale_text(std::string_view text) {
  text = trim_white_space(text);
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return negative ? -value : value;
}

DesignResult<double> pop_start_scale(const Json& params, const MotionPreset& preset) {
  const Json value = preset_param_value(params, preset, "from");
  const Json example = {{"name", "pop"}, {"params", {{"from", 0.6}}}};
  std::optional<double> scale;
  if (value.is_number())
    scale = value.get<double>();
  else if (value.is_string())
    scale = read_scale_text(value.get_ref<const std::string&>());
  if (!scale || !std::isfinite(*scale)) return refused(preset_refusal("pop.from is a number between 0 and 1", example));
  if (*scale < 0 || *scale > 1) return refused(preset_refusal("pop.from is a scale between 0 and 1", example));
  return *scale;
}

}  // namespace

Json preset_param_json(const PresetParam& param) {
  return Json{{"name", param.name}, {"unit", param.unit}, {"default", param.default_text}, {"about", param.about}};
}

Json motion_preset_json(const MotionPreset& preset) {
  Json params = Json::array();
  for (const auto& param : preset.params) params.push_back(preset_param_json(param));
  return Json{{"name", preset.name},
              {"about", preset.about},
              {"applies", preset.applies},
              {"params", params},
              {"writes", "plain keys through anim.set"}};
}

Json motion_preset_catalogue() {
  Json catalogue = Json::array();
  for (const auto& preset : motion_presets()) catalogue.push_back(motion_preset_json(preset));
  return catalogue;
}

DesignRefusal preset_refusal(std::string why, Json example) {
  Json names = Json::array();
  for (const auto& preset : motion_presets()) names.push_back(preset.name);
  return DesignRefusal{refusal_codes::bad_preset, std::move(why), Json{{"presets", names}}, std::move(example)};
}

Json preset_param_value(const Json& params, const MotionPreset& preset, std::string_view name) {
  if (params.is_object()) {
    if (const auto found = params.find(std::string(name)); found != params.end()) return *found;
  }
  const auto* param = find_param(preset, name);
  return param ? Json(param->default_text) : Json();
}

void copy_preset_timing(const Json& params, const MotionPreset& preset, Json& args) {
  for (const char* optional : {"at", "delay"}) {
    if (params.is_object() && params.contains(optional)) args[optional] = params[optional];
  }
  args["duration"] = preset_param_value(params, preset, "duration");
  args["ease"] = preset_param_value(params, preset, "ease");
}

DesignResult<Json> expand_motion_preset(std::string_view name, const Json& params) {
  const MotionPreset* preset = find_preset(name);
  if (preset == nullptr) {
    std::vector<std::string_view> names;
    for (const auto& p : motion_presets()) names.push_back(p.name);
    return refused(
        preset_refusal("no motion preset " + quoted_text(name) + suggestion(name, names), Json{{"name", "fade-up"}}));
  }
  if (params.is_object()) {
    for (auto it = params.begin(); it != params.end(); ++it) {
      if (find_param(*preset, it.key()) != nullptr) continue;
      std::vector<std::string_view> names;
      std::string joined;
      for (const auto& param : preset->params) {
        names.push_back(param.name);
        joined += (joined.empty() ? "" : ", ") + std::string(param.name);
      }
      const PresetParam& first = preset->params.front();
      return refused(preset_refusal(std::string(preset->name) + " has no parameter " + quoted_text(it.key()) +
                                        suggestion(it.key(), names) + "; it takes " + joined,
                                    Json{{"name", preset->name}, {"params", {{first.name, first.default_text}}}}));
    }
  }
  Json args = Json::object();
  if (preset->name == "fade-in") {
    args["from"] = {{"opacity", 0}};
  } else if (preset->name == "fade-up") {
    args["from"] = {{"opacity", 0}, {"y", "+=" + distance_text(params, *preset)}};
  } else if (preset->name == "slide-in") {
    const std::string distance = distance_text(params, *preset);
    const std::string direction = text_or(preset_param_value(params, *preset, "direction"), "left");
    const Direction* chosen = nullptr;
    for (const auto& d : kDirections) {
      if (d.name == direction) chosen = &d;
    }
    if (chosen == nullptr) {
      return refused(preset_refusal("slide-in.direction is left, right, up or down, not " + quoted_text(direction),
                                    Json{{"name", "slide-in"}, {"params", {{"direction", "left"}}}}));
    }
    args["from"] = Json::object();
    args["from"][std::string(chosen->axis)] = std::string(chosen->sign) + distance;
    args["from"]["opacity"] = 0;
  } else if (preset->name == "pop") {
    const auto scale = pop_start_scale(params, *preset);
    if (!scale) return tl::unexpected(scale.error());
    args["from"] = {{"scale", *scale}, {"opacity", 0}};
  } else if (preset->name == "wipe") {
    args["from"] = {{"width", "0px"}};
  } else {  // typewriter
    const std::string target = text_or(preset_param_value(params, *preset, "target"), "chars");
    if (target != "chars" && target != "words" && target != "lines") {
      return refused(preset_refusal("typewriter.target is chars, words or lines, not " + quoted_text(target),
                                    Json{{"name", "typewriter"}, {"params", {{"target", "chars"}}}}));
    }
    args["from"] = {{"opacity", 0}};
    if (params.is_object() && params.contains("at")) args["at"] = params["at"];
    args["duration"] = preset_param_value(params, *preset, "duration");
    args["ease"] = "linear";
    args["stagger"] = {{"target", target}, {"each", preset_param_value(params, *preset, "each")}};
    return args;
  }
  copy_preset_timing(params, *preset, args);
  return args;
}

}  // namespace lt::units
