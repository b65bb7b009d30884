#pragma once
// MCP over standard input and output, one JSON-RPC message per line, one compact reply per line.
// The headless loop answers everything against its private App; the bridge-side loop answers the
// handshake, the tool list and the resources itself, performs lumatrope_session through the agent
// transport and forwards every other message to the visible editor.
#include <iosfwd>
#include <string>

#include "lt/app/ui_app/app.hpp"

namespace lt::app {

enum class LineRead { line, end, too_long };
// One line without "\n" (and a "\r" before it); a line past `limit` bytes is consumed and reported.
[[nodiscard]] LineRead read_bounded_line(std::istream& in, std::string& line, std::size_t limit);

void headless_mcp_loop(App& app, std::istream& in, std::ostream& out, std::ostream& err);
void agent_stdio_connect_loop(std::istream& in, std::ostream& out);

}  // namespace lt::app
