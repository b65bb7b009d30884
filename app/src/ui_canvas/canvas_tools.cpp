#include "lt/app/ui_canvas/canvas_tools.hpp"

#include "lt/app/records/record_reading.hpp"

namespace lt::app::canvas {

Result<Tool> read_tool(const Json& value) { return records::read_unit_enum<Tool>(value, kToolNames); }

}  // namespace lt::app::canvas
