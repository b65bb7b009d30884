#pragma once
// One message to the visible editor's session listener on 127.0.0.1: connect, send the session's
// secret line and the message, read at most one reply line, close. Never retried, never sent twice.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::string_view kEditorEndpointUnavailable = "editor endpoint is unavailable";
inline constexpr std::chrono::milliseconds kLongestConnectWait{300};

// The reply for a request, none for a notification once written, or the failure text. Only
// kEditorEndpointUnavailable means that nothing was sent.
[[nodiscard]] Result<std::optional<Json>> send_to_editor_socket(std::uint16_t port, std::string_view secret,
                                                                const Json& message, std::chrono::nanoseconds timeout);

struct ForwardFailure {
  std::string message;
  // True when the message may have reached the editor (outcome unknown).
  bool request_sent = false;
};

// {"jsonrpc","id","error":{"code": -32001 or -32002,"message","data":{"requestSent","outcome","automaticReplay"}}}
[[nodiscard]] Json forward_outcome_reply(const Json& id, const ForwardFailure& failure);
// The failure of an exchange as forwarding reports it.
[[nodiscard]] ForwardFailure exchange_failure(std::string text);

}  // namespace lt::app
