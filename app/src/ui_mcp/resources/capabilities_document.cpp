#include "lt/app/host/build_identity.hpp"
#include "lt/app/host/install_channel.hpp"
#include "lt/app/ui_mcp/resources/agent_resources.hpp"
#include "lt/app/ui_mcp/tools/command_road.hpp"
#include "lt/app/ui_mcp/tools/tool_list.hpp"

namespace lt::app {
namespace {

constexpr std::int64_t kBatchMaxSteps = 256;
constexpr std::int64_t kBatchMaxBytes = 1048576;

Json authoring_operations() {
  Json place = Json::object();
  place["id"] = "authoring.place_bounds";
  place["atomic"] = true;
  place["coordinates"] = "active-comp pixels; top-left origin; y down";
  place["requires"] = "existing measurable object; unanimated placement";
  place["effect"] = "moves only, never scales; refused if the object is larger than the box";
  place["frame"] = "the playhead, or the clip's first frame when the clip is not live there; a step frame overrides";
  Json arrow = Json::object();
  arrow["id"] = "authoring.arrow";
  arrow["atomic"] = true;
  arrow["coordinates"] = "active-comp pixels; top-left origin; y down";
  arrow["result"] = "one native editable path with a shared shaft/head endpoint";
  return Json::array({std::move(place), std::move(arrow)});
}

// The exporter's own capabilities document joins here when the export subsystem is in the build; the
// scales agents may ask for are fixed either way.
Json export_capabilities() {
  Json scales = Json::array({100, 50, 25});
  Json accepted = Json::object();
  accepted["scale"] = scales;
  accepted["gifScale"] = scales;
  Json document = Json::object();
  document["acceptedSettings"] = std::move(accepted);
  return document;
}

}  // namespace

Json capabilities_resource_json() {
  const Json registry = command_registry_schema_text();
  const Json* commands = find_member(registry, "commands");
  Json eligible = Json::array();
  std::size_t command_count = 0;
  if (commands && commands->is_array()) {
    command_count = commands->size();
    for (const Json& record : *commands) {
      const Json* id = find_member(record, "id");
      if (id && id->is_string() && is_batch_command(id->get<std::string>())) eligible.push_back(*id);
    }
  }
  Json tools = Json::array();
  for (const Json& entry : tool_list_json()) {
    const Json* name = find_member(entry, "name");
    if (name && name->is_string()) tools.push_back(*name);
  }
  Json batch = Json::object();
  batch["eligibleCommands"] = std::move(eligible);
  batch["authoringOperations"] = authoring_operations();
  batch["maxSteps"] = kBatchMaxSteps;
  batch["maxBytes"] = kBatchMaxBytes;
  batch["atomic"] = true;
  batch["requiresRevisionAndDocumentGuard"] = true;

  const auto channel = installed_channel_name();
  Json document = Json::object();
  document["build"] = app_version_info();
  document["platform"] = "windows";
  document["channel"] = channel ? Json(*channel) : Json(nullptr);
  document["tools"] = std::move(tools);
  document["commandCount"] = command_count;
  document["batch"] = std::move(batch);
  document["export"] = export_capabilities();
  document["capabilityScope"] =
      "Backend declarations for this installation; plan/status/output verification still required. Not a "
      "successful encode or platform-parity claim.";
  document["resources"] = installed_resource_status();
  return document;
}

}  // namespace lt::app
