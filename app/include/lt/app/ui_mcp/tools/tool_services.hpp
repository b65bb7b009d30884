#pragma once
// The bodies of the tools that belong to the look, inspect, batch and authoring subsystems, and the frame
// writer behind the render tool. Each answers its value or one sentence.
#include <string>
#include <variant>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

[[nodiscard]] Result<Json> run_inspect_tool(App& app, const Json& arguments);
[[nodiscard]] Result<Json> run_authoring_query(App& app, const Json& arguments);
// The batch tool's whole ToolResult, or the call's failure.
[[nodiscard]] Result<Json> run_batch_tool(App& app, const Json& arguments);

struct LookImage {
  std::string bytes;
  std::string mime_type;
};
using LookItem = std::variant<LookImage, Json>;
[[nodiscard]] Result<std::vector<LookItem>> run_look_tool(App& app, const Json& arguments);

// Writes PNG frames of the open comp into the folder; the paths written, in order.
[[nodiscard]] Result<std::vector<std::string>> render_frames_to_folder(App& app, const std::string& folder, float from,
                                                                       float to, float step);

}  // namespace lt::app
