#include <fmt/format.h>

#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/derived_state.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/tools/agent_views.hpp"
#include "lt/app/ui_mcp/tools/command_road.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"
#include "lt/units/design/key_catalogue.hpp"
#include "lt/units/design/key_schema.hpp"

namespace lt::app {
namespace {

Json describe_view(const App& app) {
  Json view = containers_view_json(app);
  view["design"] = units::design_key_schema();
  view["api"] = units::deprecation_policy_json();
  if (auto units_view = design_units_view(app)) view["units"] = std::move(*units_view);
  return view;
}

// Builds the view with the object as the active one, then puts the user's selection back as it was.
std::optional<Json> describe_object_by_id(App& app, const std::string& id) {
  std::optional<std::size_t> row;
  for (std::size_t k = 0; k < app.timeline_rows.size(); ++k) {
    if (app.timeline_rows[k].id == id) row = k;
  }
  if (!row) return std::nullopt;
  const auto active = app.active_row;
  const auto selected = app.selected_rows;
  app.active_row = row;
  app.selected_rows = {*row};
  refresh_derived_state(app);
  Json view = describe_view(app);
  app.active_row = active;
  app.selected_rows = selected;
  refresh_derived_state(app);
  return view;
}

Json ambiguity_refusal(const std::string& id, const std::vector<std::string>& candidates) {
  Json refusal = Json::object();
  refusal["refused"] = true;
  refusal["code"] = "ambiguous";
  refusal["why"] = fmt::format("describe takes one object, and {} matches {}", id, candidates.size());
  refusal["candidates"] = candidates;
  return refusal;
}

}  // namespace

Json describe_tool(App& app, const Json& arguments) {
  const bool full = flag_argument(arguments, "full");
  Json view;
  if (const std::string* id = text_argument(arguments, "id")) {
    auto matched = resolve_object_selector(app, *id);
    if (!matched) return tool_json_result(units::refusal_reply_json(matched.error()), true);
    if (matched->size() != 1) return tool_json_result(ambiguity_refusal(*id, *matched), true);
    auto built = describe_object_by_id(app, matched->front());
    if (!built) return tool_text_result(fmt::format("describe: {} could not be selected", *id), true);
    view = std::move(*built);
  } else {
    view = describe_view(app);
  }
  if (!full) describe_params_compact(view);
  return tool_json_result(view, false);
}

void describe_params_compact(Json& answer) {
  if (Json* params = find_member(answer, "params"); params && params->is_array()) {
    for (Json& param : *params) {
      if (!param.is_object()) continue;
      remove_member_moving_last(param, "label");
      remove_member_moving_last(param, "section");
      remove_member_moving_last(param, "keywords");
      if (const Json* options = find_member(param, "options"); options && options->is_null()) {
        remove_member_moving_last(param, "options");
      }
    }
  }
  Json keys = Json::array();
  if (const Json* properties = json_at_pointer(answer, "/design/properties"); properties && properties->is_array()) {
    for (const Json& entry : *properties) {
      const Json* name = find_member(entry, "name");
      if (name && name->is_string()) keys.push_back(*name);
    }
  }
  Json design = Json::object();
  design["keys"] = std::move(keys);
  design["schema"] = "lumatrope://schema/design";
  design["note"] =
      "compact: ask for describe with full: true, or read the schema resource, for each key's unit, range, default "
      "and kelve";
  answer["design"] = std::move(design);
  answer["compact"] = true;
}

}  // namespace lt::app
