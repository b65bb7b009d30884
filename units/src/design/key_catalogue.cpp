#include "lt/units/design/key_catalogue.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "lt/units/design/placement_keys.hpp"
#include "lt/units/effect_keys/effect_key_names.hpp"
#include "lt/units/motion_keys/closest_name.hpp"
#include "lt/units/shape_keys/shape_key_names.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"

namespace lt::units {
namespace {

constexpr std::array<std::string_view, 10> kTextKeyNames{"fontSize",      "fontFamily", "fontWeight", "fontStyle",
                                                         "letterSpacing", "lineHeight", "textAlign",  "verticalAlign",
                                                         "whiteSpace",    "overflow"};

constexpr std::array<std::string_view, kDesignKeyCount> build_names() {
  std::array<std::string_view, kDesignKeyCount> names{"x",     "y",       "width",           "height", "rotate",
                                                      "scale", "opacity", "transformOrigin", "fill",   "stroke"};
  std::size_t i = 10;
  for (const std::string_view name : kShapeKeyNames) names[i++] = name;
  for (const std::string_view name : kEffectKeyNames) names[i++] = name;
  for (const std::string_view name : kTextKeyNames) names[i++] = name;
  return names;
}

constexpr std::array<std::string_view, kDesignKeyCount> kDesignKeyNames = build_names();

constexpr std::string_view kDeprecationPolicy =
    "A name marked deprecated keeps working for ONE release after the release that deprecates it: the reply carries "
    "`deprecated: {use: <replacement>}` and `removedIn`. The next release removes it and refuses it with the "
    "replacement named. New names are additive (a minor version); removing or changing the meaning of a name is a "
    "major version and always goes through a deprecation first. Reserved keys (3D) refuse writes until built and are "
    "never repurposed.";

}  // namespace

std::span<const std::string_view, kDesignKeyCount> design_key_names() { return kDesignKeyNames; }

bool is_design_key(std::string_view name) {
  if (std::find(kDesignKeyNames.begin(), kDesignKeyNames.end(), name) != kDesignKeyNames.end()) return true;
  return placement_key_info(name).has_value() || shape_key_info(name).has_value() ||
         refused_effect_key(name).has_value();
}

namespace {

// The old placement names first, then the old text names.
std::optional<std::string_view> old_key_replacement(std::string_view name) {
  for (const auto rows : {deprecated_placement_keys(), deprecated_text_keys()}) {
    for (const DeprecatedKeyRow& row : rows) {
      if (row.name == name) return row.use;
    }
  }
  return std::nullopt;
}

}  // namespace

DesignRefusal bad_key_refusal(std::string_view name, std::string_view context) {
  std::string hint;
  if (const auto use = old_key_replacement(name)) {
    hint = fmt::format("; {} is the model's old name, use {}", name, *use);
  } else if (const auto candidate = closest_name(name, kDesignKeyNames)) {
    hint = fmt::format("; did you mean {}?", *candidate);
  }
  Json keys = Json::array();
  for (const std::string_view key : kDesignKeyNames) keys.push_back(std::string(key));
  return {refusal_codes::bad_key, fmt::format("{}: {} is not a design key{}", context, name, hint),
          Json{{"keys", std::move(keys)}}, Json{{"x", 80}}};
}

Json deprecation_policy_json() {
  Json policy = Json::object();
  policy["apiVersion"] = "1.0";
  policy["units"] = "design/1";
  policy["scene"] = "lumatrope/2.0";
  policy["deprecation"] = std::string(kDeprecationPolicy);
  policy["removedIn"] = std::string(kRemovedIn);
  return policy;
}

}  // namespace lt::units
