#pragma once
// The command vocabulary described for agents (a JSON schema) and for people (one line per
// command), both generated from the tables so they match what the parser accepts.
#include <array>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::app {

// The canvas toolbar's tools in toolbar order: the choices the schema gives tool.arm's `tool`.
inline constexpr std::array<std::string_view, 17> kToolbarToolNames{
    "Select", "Direct Select", "Rectangle", "Ellipse", "Polygon", "Star",       "Text", "Pen",       "Pencil",
    "Blade",  "Knife",         "Pan",       "Zoom",    "Add",     "Background", "Null", "Adjustment"};

// One object per entry of the command list, in list order.
[[nodiscard]] Json command_schema_json();
// One line per entry of the command list: the id in 20 columns, the arguments in 26, the help.
[[nodiscard]] std::string command_listing_text();

}  // namespace lt::app
