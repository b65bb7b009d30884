#include "lt/app/ui_mcp/resources/agent_resources.hpp"

namespace lt::app {

Json start_guide_resource() {
  Json connection = Json::object();
  connection["stdioArgs"] = Json::array({"--mcp", "--connect"});
  connection["legacyHeadless"] = "--mcp alone is an isolated headless document, not a visible editor connection";
  Json session_needed = Json::object();
  session_needed["--mcp --connect"] = true;
  session_needed["--mcp"] = false;
  connection["sessionNeeded"] = std::move(session_needed);

  Json flow = Json::array({
      "--mcp --connect only: lumatrope_session to attach/open deliberately; retain returned document/revision and "
      "read project/dirty: unsaved work must never be replaced without the person (headless --mcp skips this)",
      "read lumatrope://authoring and native geometry before composing",
      "library: library.list to find templates, presets and sound effects; library.read to learn how an item is "
      "built; library.place / preset.apply to use one",
      "use guarded lumatrope_batch; place text by measured final bounds and create shared-endpoint arrows with "
      "authoring operations",
      "lumatrope_authoring mode validate checks source geometry/font intent; lumatrope_look verifies visible pixels",
      "edit.save; export.plan/run/status and verify actual files",
  });

  Json units = Json::object();
  units["time"] = "comp frames";
  units["position"] = "normalized, clip center Y up";
  units["inspection"] = "pixels from top-left, Y down";
  units["authoring.place_bounds.box"] =
      "[x,y,width,height] active-comp pixels, top-left origin, y down; bounds are measured after prior batch edits; "
      "animated position is refused";
  units["authoring.arrow.start/end"] =
      "active-comp pixels, top-left origin, y down; one native path; head length and stroke width are comp pixels";
  units["shapeSize"] = "fractions of comp WIDTH on both axes";
  units["paths"] =
      "Y down; creation recenters nodes. Complete object.path handles use node-relative offsets; point.handle.set "
      "uses absolute stored-local endpoints; use stored geometry, not pre-recentered guesses";
  units["colour"] = "linear light; verify rendered display colour";

  Json help = Json::object();
  help["catalog"] = "lumatrope://catalog";
  help["command"] = "lumatrope://command/{id}";
  help["workflow"] = "lumatrope://workflow/{id}";
  help["object"] = "lumatrope://objects/{kind}";
  help["authoring"] = "lumatrope://authoring";
  help["recovery"] = "lumatrope://session";
  Json library = Json::object();
  library["find"] = "library.list";
  library["read"] = "library.read";
  library["place"] = "library.place";
  library["animate"] = "preset.apply";
  library["workflow"] = "lumatrope://workflow/use-the-library";
  help["library"] = std::move(library);
  Json skills = Json::object();
  skills["url"] = std::string(kSkillsRepositoryUrl);
  skills["start"] = "ai/SKILL.md";
  skills["note"] = "Optional motion-design skill and advanced workflows; not required for ordinary installed editing";
  help["skills"] = std::move(skills);

  Json guide = Json::object();
  guide["version"] = 1;
  guide["connection"] = std::move(connection);
  guide["instructions"] = agent_instruction_text();
  guide["capabilities"] = capabilities_resource_json();
  guide["flow"] = std::move(flow);
  guide["units"] = std::move(units);
  guide["help"] = std::move(help);
  return guide;
}

}  // namespace lt::app
