#include "lt/units/effect_keys/effect_key_names.hpp"

#include <fmt/format.h>

namespace lt::units {
namespace {

struct RefusedEffectName {
  std::string_view name;
  std::string_view advice;
};

constexpr std::string_view kBackdropAdvice =
    "an effect on what is behind the object needs a new compositing structure that neither host has here; put the "
    "effect on an adjustment layer instead";

// Names users try that have no effect of their own. The first eight are refused as design keys;
// all ten are refused as filter functions.
constexpr std::size_t kRefusedAsKeys = 8;
constexpr std::array<RefusedEffectName, 10> kRefusedNames{{
    {"saturate",
     "saturate is a filter function, not a key: write filter: \"saturate(1.4)\" or set hueSaturation (\"0deg 140%\")"},
    {"hueRotate",
     "hueRotate is a filter function, not a key: write filter: \"hue-rotate(30deg)\" or set hueSaturation "
     "(\"30deg\")"},
    {"hue-rotate",
     "hue-rotate is a filter function, not a key: write filter: \"hue-rotate(30deg)\" or set hueSaturation "
     "(\"30deg\")"},
    {"invert",
     "there is no invert node in the Fusion generator or the After Effects compiler; mixBlendMode: \"difference\" "
     "over white is the nearest picture"},
    {"grayscale",
     "grayscale is a filter function, not a key: write filter: \"grayscale(1)\" or set hueSaturation (\"0deg 0%\")"},
    {"sepia",
     "a sepia is a colour ramp, not a saturation change, and Hue/Saturation cannot tint: it waits for the Tint effect "
     "(E83 #5)"},
    {"backdropFilter", kBackdropAdvice},
    {"backdrop-filter", kBackdropAdvice},
    {"url", "SVG filters are not supported; use blur, drop-shadow, glow, brightness or contrast"},
    {"opacity", "opacity() inside a filter is the object's opacity: set the opacity key instead"},
}};

}  // namespace

DesignRefusal unsupported_effect_refusal(std::string_view name, std::string_view advice) {
  Json supported = Json::array();
  for (const std::string_view key : kEffectKeyNames) supported.push_back(std::string(key));
  Json example = Json::object();
  example["key"] = "blur";
  example["value"] = "8px";
  return {refusal_codes::unsupported, fmt::format("{} is not supported: {}", name, advice),
          Json{{"supported", std::move(supported)}}, std::move(example)};
}

std::optional<DesignRefusal> refused_effect_key(std::string_view name) {
  for (std::size_t i = 0; i < kRefusedAsKeys; ++i) {
    if (kRefusedNames[i].name == name) return unsupported_effect_refusal(name, kRefusedNames[i].advice);
  }
  return std::nullopt;
}

std::optional<DesignRefusal> find_refused_function(std::string_view name) {
  for (const RefusedEffectName& row : kRefusedNames) {
    if (row.name == name) return unsupported_effect_refusal(name, row.advice);
  }
  return std::nullopt;
}

}  // namespace lt::units
