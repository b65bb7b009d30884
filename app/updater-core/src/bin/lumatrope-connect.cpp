// lumatrope-connect: the stdio MCP server an AI client starts; relays it to an editor process.
#include <unistd.h>

#include <string_view>

#include "lt/platform/environment.hpp"
#include "lt/update/connect/bridge_relay.hpp"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--check") {
    return lt::update::run_bridge_check(lt::update::running_bridge_folder());
  }
  lt::update::BridgeRelayOptions options;
  options.places = lt::update::running_bridge_places();
  const auto budget = lt::platform::get_env("LUMATROPE_CONNECT_WAIT_MS");
  options.wait_budget =
      lt::update::connect_wait_budget(budget ? std::optional<std::string_view>(*budget) : std::nullopt);
  return lt::update::run_bridge_relay(STDIN_FILENO, STDOUT_FILENO, options);
}
