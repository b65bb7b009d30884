#pragma once
// The reply objects every agent transport writes, and the MCP tool result the tools answer with.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::app {

inline constexpr std::int64_t kParseError = -32700;
inline constexpr std::int64_t kInvalidRequest = -32600;
inline constexpr std::int64_t kNoSuchMethod = -32601;
inline constexpr std::int64_t kInvalidParams = -32602;
inline constexpr std::int64_t kOutcomeUnknown = -32001;

// {"jsonrpc":"2.0","id":id or null,"error":{"code","message"}}.
[[nodiscard]] Json jsonrpc_error_reply(std::optional<Json> id, std::int64_t code, std::string_view message);
// {"jsonrpc":"2.0","id","result"}.
[[nodiscard]] Json jsonrpc_result_reply(Json id, Json result);
// The -32700 answer of a line that did not parse.
[[nodiscard]] Json parse_error_reply(std::string_view reader_message);

// The answer of a tools/call: {"content":[{"type":"text","text"}],"isError"}.
[[nodiscard]] Json tool_text_result(std::string text, bool is_error);
// A tool's value as compact text in one text item.
[[nodiscard]] Json tool_json_result(const Json& value, bool is_error);

// Longest agent line (or HTTP body) read from outside, and the deepest nesting it may have.
inline constexpr std::size_t kAgentLineMaxBytes = 8u << 20;
inline constexpr int kAgentJsonDepth = 128;

// Reads one agent message: refuses text that is not JSON, deeper than kAgentJsonDepth or longer than
// kAgentLineMaxBytes with the reader's sentence.
[[nodiscard]] Result<Json> parse_agent_message(std::string_view text);
// True for a JSON object with a member "id" (null included).
[[nodiscard]] bool message_has_id(const Json& message);

}  // namespace lt::app
