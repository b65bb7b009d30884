// lumatrope_session: its arguments, its reply, and the answer inside an editor that serves agents itself.
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"

namespace lt::app {

Result<SessionArguments> parse_session_arguments(const Json& arguments) {
  if (!arguments.is_object()) return failure("session arguments must be an object");
  for (const auto& [name, value] : arguments.items()) {
    if (name != "channel" && name != "allow_launch") {
      return failure("unknown session argument; session never accepts a project or executable path");
    }
  }
  SessionArguments parsed;
  if (const Json* allow = find_member(arguments, "allow_launch")) {
    if (!allow->is_boolean()) return failure("allow_launch must be boolean");
    parsed.allow_launch = allow->get<bool>();
  }
  if (const Json* channel = find_member(arguments, "channel")) {
    if (!channel->is_string() || (*channel != "dev" && *channel != "public" && *channel != "work")) {
      return failure("channel must be dev, public or work");
    }
    parsed.channel = channel->get<std::string>();
  }
  return parsed;
}

std::string_view classify_probe_failure(std::string_view text) {
  if (text.find("timed out") != std::string_view::npos) return "stalled";
  if (text.find("identity differs") != std::string_view::npos) return "identity_mismatch";
  if (text.find("cannot prove") != std::string_view::npos) return "incompatible";
  return "unavailable";
}

Json session_reply(std::string_view status, std::string_view why, const Json* identity, bool opened) {
  Json reply = Json::object();
  reply["status"] = std::string(status);
  reply["why"] = std::string(why);
  reply["opened"] = opened;
  reply["editor"] = identity ? *identity : Json(nullptr);
  return tool_json_result(reply, status != "attached" && status != "opened");
}

Result<Json> session_tool_in_editor(const App& app, const Json& arguments) {
  auto parsed = parse_session_arguments(arguments);
  if (!parsed) return failure(parsed.error());
  Json identity = editor_identity_json(app);
  const Json* channel = find_member(identity, "channel");
  const bool mismatch = parsed->channel && !(channel && channel->is_string() && *channel == *parsed->channel);
  const bool ready = editor_session_ready();
  Json reply = Json::object();
  reply["status"] = mismatch ? "channel_mismatch" : (ready ? "attached" : "not_visible");
  reply["opened"] = false;
  reply["editor"] = std::move(identity);
  return tool_json_result(reply, mismatch || !ready);
}

}  // namespace lt::app
