#include "lt/units/design/placement_keys.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr std::array<std::string_view, 3> kLengthForms{"px", "%", "pt"};
constexpr std::array<std::string_view, 4> kAngleForms{"deg", "turn", "rad", "grad"};
constexpr std::array<std::string_view, 3> kScaleForms{
    "factor", "%", "[sx, sy] or \"sx sy\" (per axis: stored as scaleX and scaleY with size = 1)"};
constexpr std::array<std::string_view, 1> kOpacityForms{"%"};
constexpr std::array<std::string_view, 7> kOriginForms{"px", "%", "left", "center", "right", "top", "bottom"};
constexpr std::array<std::string_view, 6> kColourForms{"#rgb", "#rrggbb", "#rrggbbaa", "rgb()", "hsl()", "name"};

constexpr std::array<std::string_view, 2> kOldX{"centerX", "center"};
constexpr std::array<std::string_view, 2> kOldY{"centerY", "center"};
constexpr std::array<std::string_view, 1> kOldRotate{"angle"};
constexpr std::array<std::string_view, 3> kOldScale{"size", "scaleX", "scaleY"};
constexpr std::array<std::string_view, 1> kOldOpacity{"blend"};
constexpr std::array<std::string_view, 1> kOldOrigin{"anchor"};
constexpr std::span<const std::string_view> kNone{};

const std::array<PlacementKeyRow, kPlacementKeyCount>& rows() {
  static const std::array<PlacementKeyRow, kPlacementKeyCount> table{{
      {"x", "px", kLengthForms, nullptr, nullptr, "transform.placement.position[0] = (x + w/2)/W", kOldX},
      {"y", "px", kLengthForms, nullptr, nullptr, "transform.placement.position[1] = 1 - (y + h/2)/H", kOldY},
      {"width", "px", kLengthForms, nullptr, Json::array({0, nullptr}), "shape.geometry.<kind>.width = width/W", kNone},
      {"height", "px", kLengthForms, nullptr, Json::array({0, nullptr}), "shape.geometry.<kind>.height = height/W",
       kNone},
      {"rotate", "deg clockwise", kAngleForms, 0, nullptr, "transform.placement.rotation = -rotate", kOldRotate},
      {"scale", "factor", kScaleForms, 1, nullptr, "transform.placement.size (uniform) or scaleX/scaleY with size = 1",
       kOldScale},
      {"opacity", "0-1", kOpacityForms, 1, Json::array({0, 1}), "transform.placement.opacity", kOldOpacity},
      {"transformOrigin", "css origin", kOriginForms, "50% 50%", nullptr,
       "transform.placement.anchor = [2*ox/w - 1, 1 - 2*oy/h]", kOldOrigin},
      {"fill", "css colour", kColourForms, nullptr, nullptr, "<kind>.fill.color = rec709_decode(code)", kNone},
      {"stroke", "css colour", kColourForms, nullptr, nullptr, "<kind>.stroke.color = rec709_decode(code)", kNone},
  }};
  return table;
}

constexpr std::array<ReservedKeyRow, 7> kReserved{{
    {"z", "px toward the viewer"},
    {"rotateX", "deg about the horizontal axis"},
    {"rotateY", "deg about the vertical axis"},
    {"rotateZ", "deg, the same as rotate once 3D exists"},
    {"perspective", "px, on a container"},
    {"transformStyle", "preserve-3d"},
    {"backfaceVisibility", "visible | hidden"},
}};

constexpr std::string_view kSkewReason =
    "the Fusion Transform has no skew, so neither Resolve nor After Effects output can carry it";
constexpr std::array<UnsupportedKeyRow, 3> kUnsupported{{
    {"skew", kSkewReason},
    {"skewX", kSkewReason},
    {"skewY", kSkewReason},
}};

constexpr std::array<DeprecatedKeyRow, 13> kDeprecated{{
    {"center", "x and y"},
    {"centerX", "x"},
    {"centerY", "y"},
    {"angle", "rotate"},
    {"blend", "opacity"},
    {"size", "scale"},
    {"anchor", "transformOrigin"},
    {"transform.placement.position", "x and y"},
    {"transform.placement.rotation", "rotate"},
    {"transform.placement.opacity", "opacity"},
    {"transform.placement.anchor", "transformOrigin"},
    {"transform.placement.scale", "scale"},
    {"strokeSoftEdge", "softEdge"},
}};

Json supported_keys() {
  Json names = Json::array();
  for (const PlacementKeyRow& row : rows()) names.push_back(std::string(row.name));
  return Json{{"supported", std::move(names)}};
}

Json range_bound(double bound) { return std::isfinite(bound) ? Json(bound) : Json(nullptr); }

}  // namespace

std::span<const PlacementKeyRow, kPlacementKeyCount> placement_key_rows() { return rows(); }
std::span<const ReservedKeyRow> reserved_placement_keys() { return kReserved; }
std::span<const UnsupportedKeyRow> unsupported_placement_keys() { return kUnsupported; }
std::span<const DeprecatedKeyRow> deprecated_placement_keys() { return kDeprecated; }

std::uint8_t design_key_slot(std::string_view name) {
  const auto& table = rows();
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const PlacementKeyRow& row) { return row.name == name; });
  return found == table.end() ? kNoPlacementSlot : static_cast<std::uint8_t>(found - table.begin());
}

std::optional<DesignRefusal> placement_key_info(std::string_view name) {
  for (const ReservedKeyRow& row : kReserved) {
    if (row.name == name) {
      return DesignRefusal{
          rc::reserved,
          fmt::format("{} ({}) is reserved, not yet supported: 3D arrives in a later release", name, row.unit),
          supported_keys(), key_value_example("rotate", "45deg")};
    }
  }
  for (const UnsupportedKeyRow& row : kUnsupported) {
    if (row.name == name) {
      return DesignRefusal{rc::unsupported, fmt::format("{} is not supported: {}", name, row.reason), supported_keys(),
                           key_value_example("rotate", "10deg")};
    }
  }
  return std::nullopt;
}

std::optional<Json> deprecated_key_notice(std::span<const DeprecatedKeyRow> rows, std::string_view name) {
  for (const DeprecatedKeyRow& row : rows) {
    if (row.name != name) continue;
    Json notice = Json::object();
    notice["key"] = std::string(name);
    notice["deprecated"] = true;
    notice["use"] = std::string(row.use);
    notice["removedIn"] = std::string(kRemovedIn);
    return notice;
  }
  return std::nullopt;
}

std::optional<Json> deprecated_placement_key(std::string_view name) { return deprecated_key_notice(kDeprecated, name); }

DesignRefusal out_of_range_refusal(std::string_view name, double value, double hi, const Json& example) {
  // An open upper bound has no number worth printing; the value can only be outside it below 0.
  std::string why = std::isfinite(hi) ? fmt::format("{}: {} is outside 0..{}", name, sentence_number_text(value),
                                                    sentence_number_text(hi))
                                      : fmt::format("{}: {} is below 0", name, sentence_number_text(value));
  return {rc::out_of_range, std::move(why), Json{{"range", Json::array({0.0, range_bound(hi)})}}, example};
}

StoredChange stored_change(std::string_view key, const Json& value) { return {std::string(key), value}; }

Json key_value_example(std::string_view key, const Json& value) {
  Json example = Json::object();
  example["key"] = std::string(key);
  example["value"] = value;
  return example;
}

}  // namespace lt::units
