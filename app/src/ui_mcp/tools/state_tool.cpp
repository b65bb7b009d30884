#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/tools/agent_views.hpp"
#include "lt/app/ui_mcp/tools/command_road.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"

namespace lt::app {
namespace {

constexpr std::size_t kSectionElisionBytes = 2000;

Json units_member(const App& app) {
  if (auto view = design_units_view(app)) return std::move(*view);
  Json none = Json::object();
  none["system"] = "design/1";
  none["selected"] = false;
  return none;
}

Json elision_note(std::string_view name, std::size_t bytes) {
  Json note = Json::object();
  note["elided"] = true;
  note["bytes"] = bytes;
  note["hint"] = "lumatrope_state with sections:[\"" + std::string(name) + "\"]";
  return note;
}

}  // namespace

Json state_tool(const App& app, const Json& arguments) {
  Json state = ui_state_json(app);
  state["units"] = units_member(app);
  const Json* sections = find_member(arguments, "sections");
  if (sections && sections->is_array()) {
    std::vector<std::string> wanted;
    for (const Json& item : *sections) {
      if (item.is_string()) wanted.push_back(item.get<std::string>());
    }
    Json answer = Json::object();
    for (const auto& [name, value] : state.items()) {
      if (name == "revision" || std::find(wanted.begin(), wanted.end(), name) != wanted.end()) answer[name] = value;
    }
    for (const std::string& name : wanted) {
      if (!state.contains(name)) answer["unknownSections"].push_back(name);
    }
    return tool_json_result(answer, false);
  }
  if (flag_argument(arguments, "compact")) {
    Json answer = Json::object();
    for (const auto& [name, value] : state.items()) {
      const std::size_t bytes = compact_json_text(value).size();
      answer[name] = bytes <= kSectionElisionBytes ? value : elision_note(name, bytes);
    }
    return tool_json_result(answer, false);
  }
  return tool_json_result(state, false);
}

}  // namespace lt::app
