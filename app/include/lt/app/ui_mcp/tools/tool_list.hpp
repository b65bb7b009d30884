#pragma once
// The catalogue of the ten agent tools: name, description and input schema of each, in the fixed order
// agents see in tools/list. Built from constants on every call; reads no state.
#include <array>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::array<std::string_view, 10> kAgentToolNames = {
    "lumatrope_session",   "lumatrope_list",  "lumatrope_state", "lumatrope_describe", "lumatrope_run",
    "lumatrope_authoring", "lumatrope_batch", "lumatrope_look",  "lumatrope_inspect",  "lumatrope_render"};

// The ten entries {"name","description","inputSchema"}, in catalogue order.
[[nodiscard]] Json tool_list_json();
// The inspect tool's input schema: one closed branch per mode.
[[nodiscard]] Json inspect_tool_schema();

}  // namespace lt::app
