#include "lt/units/shape_keys/shape_key_names.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace lt::units {
namespace {

struct RefusedStrokeAttribute {
  std::string_view name;
  std::string_view reason;
};

constexpr std::array<RefusedStrokeAttribute, 3> kRefused{{
    {"strokeDashoffset",
     "dashes are laid out once as a whole count around the outline; use trimOffset to travel a dash"},
    {"strokeMiterlimit", "the Fusion join style has no miter limit"},
    {"pathLength", "dashes are fractions of the outline, not of a declared length"},
}};

}  // namespace

std::optional<std::uint8_t> shape_key_kind(std::string_view name) {
  const auto found = std::find(kShapeKeyNames.begin(), kShapeKeyNames.end(), name);
  if (found == kShapeKeyNames.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - kShapeKeyNames.begin());
}

std::optional<DesignRefusal> shape_key_info(std::string_view name) {
  for (const RefusedStrokeAttribute& row : kRefused) {
    if (row.name != name) continue;
    Json supported = Json::array();
    for (const std::string_view key : kShapeKeyNames) supported.push_back(std::string(key));
    Json example = Json::object();
    example["key"] = "strokeWidth";
    example["value"] = "4px";
    return DesignRefusal{refusal_codes::unsupported, fmt::format("{} is not supported: {}", name, row.reason),
                         Json{{"supported", std::move(supported)}}, std::move(example)};
  }
  return std::nullopt;
}

}  // namespace lt::units
