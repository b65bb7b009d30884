#pragma once
// The canvas tool strip's choices and the texts they are printed by (the whole-UI state lists each
// control's action with these names; the session snapshot stores the armed tool by its name).
#include <array>
#include <cstdint>
#include <string_view>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::canvas {

enum class Tool : std::uint8_t {
  Select,
  Direct,
  Pan,
  Text,
  Shape,
  Ellipse,
  Ngon,
  Star,
  Pen,
  Pencil,
  Blade,
  Knife,
  Zoom,
  Add,
  AddBackground,
  AddNull,
  AddAdjustment,
};
inline constexpr std::array<std::string_view, 17> kToolNames{
    "Select", "Direct", "Pan",   "Text", "Shape", "Ellipse",       "Ngon",    "Star",         "Pen",
    "Pencil", "Blade",  "Knife", "Zoom", "Add",   "AddBackground", "AddNull", "AddAdjustment"};

// Whether a marquee takes the objects it touches or only those it encloses.
enum class MarqueeMode : std::uint8_t { Touch, Enclose };
inline constexpr std::array<std::string_view, 2> kMarqueeModeNames{"Touch", "Enclose"};

// The pivot of a transform of several objects.
enum class PivotMode : std::uint8_t { Active, BoxCentre };
inline constexpr std::array<std::string_view, 2> kPivotModeNames{"Active", "BoxCentre"};

enum class PointOperation : std::uint8_t { Corner, Smooth, Break, Join, Unlink, Remove };
inline constexpr std::array<std::string_view, 6> kPointOperationNames{"Corner", "Smooth", "Break",
                                                                      "Join",   "Unlink", "Remove"};

enum class CombineOperation : std::uint8_t { Toggle, Union, SubtractFront, Intersect, Exclude };
inline constexpr std::array<std::string_view, 5> kCombineOperationNames{"Toggle", "Union", "SubtractFront", "Intersect",
                                                                        "Exclude"};

[[nodiscard]] constexpr std::string_view enum_name(Tool v) { return kToolNames[static_cast<std::size_t>(v)]; }
[[nodiscard]] constexpr std::string_view enum_name(MarqueeMode v) {
  return kMarqueeModeNames[static_cast<std::size_t>(v)];
}
[[nodiscard]] constexpr std::string_view enum_name(PivotMode v) { return kPivotModeNames[static_cast<std::size_t>(v)]; }
[[nodiscard]] constexpr std::string_view enum_name(PointOperation v) {
  return kPointOperationNames[static_cast<std::size_t>(v)];
}
[[nodiscard]] constexpr std::string_view enum_name(CombineOperation v) {
  return kCombineOperationNames[static_cast<std::size_t>(v)];
}

static_assert(static_cast<std::size_t>(Tool::AddAdjustment) + 1 == kToolNames.size());
static_assert(static_cast<std::size_t>(CombineOperation::Exclude) + 1 == kCombineOperationNames.size());
static_assert(static_cast<std::size_t>(PointOperation::Remove) + 1 == kPointOperationNames.size());

// The armed tool in the session snapshot: its name, or {"Name": null}.
[[nodiscard]] Result<Tool> read_tool(const Json& value);

}  // namespace lt::app::canvas
