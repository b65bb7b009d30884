#pragma once
// The one place that names the MCP methods the editor serves: answers one parsed agent message against
// the App on the calling thread (the UI thread, or the headless loop's thread). Keeps no state between
// messages; no method needs an earlier initialize.
#include <optional>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::string_view kAgentProtocolVersionText = "2024-11-05";

// The reply to send, or none (a notification, or a result for a message without an id).
[[nodiscard]] std::optional<Json> handle_jsonrpc_message(App& app, const Json& message);
// {"protocolVersion","capabilities","serverInfo","instructions"}, the same on every road.
[[nodiscard]] Json initialize_result();

}  // namespace lt::app
