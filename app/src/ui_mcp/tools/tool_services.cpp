// The look, inspect, batch and authoring bodies and the agent frame writer arrive with their subsystems;
// until then each tool answers one sentence that says so, as a refusal the agent can read.
#include "lt/app/ui_mcp/tools/tool_services.hpp"

namespace lt::app {

Result<Json> run_inspect_tool(App& /*app*/, const Json& /*arguments*/) {
  return failure("lumatrope_inspect is not in this build yet; read lumatrope_state and lumatrope_describe instead");
}

Result<Json> run_authoring_query(App& /*app*/, const Json& /*arguments*/) {
  return failure("lumatrope_authoring is not in this build yet; read lumatrope_describe instead");
}

Result<Json> run_batch_tool(App& /*app*/, const Json& /*arguments*/) {
  return failure(
      "lumatrope_batch is not in this build yet; run the steps one by one with lumatrope_run inside a "
      "transaction");
}

Result<std::vector<LookItem>> run_look_tool(App& /*app*/, const Json& /*arguments*/) {
  return failure(
      "lumatrope_look is not in this build yet; lumatrope_state and lumatrope_list tell the comp in "
      "numbers");
}

Result<std::vector<std::string>> render_frames_to_folder(App& app, const std::string& /*folder*/, float /*from*/,
                                                         float /*to*/, float /*step*/) {
  if (!app.document || !app.scene) return failure("no composition open");
  return failure("the agent frame writer is not in this build yet; nothing was written");
}

}  // namespace lt::app
