#pragma once
// The visible editor's loopback listener for bridge-side processes: 127.0.0.1 with a port the system
// picks, announced in the session file with the run's instance id. Every connection first sends the
// session's secret line; then one JSON-RPC message per line, each handed to the UI thread through the
// agent queue and answered on the same connection.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lt::app {

// The longest first line (the secret) and how long a connection may take to send it.
inline constexpr std::size_t kSecretLineMaxBytes = 256;
inline constexpr int kSecretLineWaitMs = 5000;
// Connections served at once; a further one is closed at accept.
inline constexpr std::size_t kSessionConnectionsMax = 64;

struct SessionListener {
  std::uint16_t port = 0;
  std::string secret;
};

// Binds, writes the secret and the session file, starts the accept thread. None when the listener
// cannot be bound or no secret can be stored (then no session file is written).
std::optional<SessionListener> start_session_listener(const std::filesystem::path& session_file);

// Serves one accepted connection until it ends; owns and closes `fd`.
void serve_session_connection(int fd, const std::string& secret);

}  // namespace lt::app
