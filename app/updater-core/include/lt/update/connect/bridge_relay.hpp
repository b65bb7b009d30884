#pragma once
// The relay of lumatrope-connect: newline-delimited JSON-RPC copied between an AI client and one
// editor process, with lazy starts, restarts with the client's handshake replayed, and error
// replies for requests that an editor never answered. A request is never written twice.
#include <chrono>
#include <string>

#include "lt/units/json.hpp"
#include "lt/update/connect/bridge_start.hpp"

namespace lt::update {

inline constexpr std::string_view kReplayId = "lumatrope-connect-replay";

enum class BridgeOutcome { not_sent, unknown };

// {"error":{"code","data":{"automaticReplay","outcome","requestSent"},"message"},"id","jsonrpc"}:
// members in name order at every level, as clients of the bridge have always seen them.
[[nodiscard]] std::string bridge_error_reply(const Json& id, BridgeOutcome outcome, std::string_view message);

struct BridgeRelayOptions {
  BridgePlaces places;
  std::chrono::milliseconds wait_budget = kDefaultConnectWait;
};

// Reads client lines from `client_input` until it ends, relays them to the editor and the editor's
// lines to `client_output`; then closes the editor's input, gives it 2 s to exit and ends it.
// Ignores SIGPIPE for the process: a vanished editor must show up as a failed write. Gives 0.
int run_bridge_relay(int client_input, int client_output, const BridgeRelayOptions& options);

}  // namespace lt::update
