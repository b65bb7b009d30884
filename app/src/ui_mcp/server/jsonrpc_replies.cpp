#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"

#include <fmt/format.h>

namespace lt::app {

Json jsonrpc_error_reply(std::optional<Json> id, std::int64_t code, std::string_view message) {
  Json reply = Json::object();
  reply["jsonrpc"] = "2.0";
  reply["id"] = id ? std::move(*id) : Json(nullptr);
  Json error = Json::object();
  error["code"] = code;
  error["message"] = std::string(message);
  reply["error"] = std::move(error);
  return reply;
}

Json jsonrpc_result_reply(Json id, Json result) {
  Json reply = Json::object();
  reply["jsonrpc"] = "2.0";
  reply["id"] = std::move(id);
  reply["result"] = std::move(result);
  return reply;
}

Json parse_error_reply(std::string_view reader_message) {
  return jsonrpc_error_reply(std::nullopt, kParseError, fmt::format("parse error: {}", reader_message));
}

Json tool_text_result(std::string text, bool is_error) {
  Json item = Json::object();
  item["type"] = "text";
  item["text"] = std::move(text);
  Json result = Json::object();
  result["content"] = Json::array({std::move(item)});
  result["isError"] = is_error;
  return result;
}

Json tool_json_result(const Json& value, bool is_error) { return tool_text_result(compact_json_text(value), is_error); }

Result<Json> parse_agent_message(std::string_view text) {
  if (text.size() > kAgentLineMaxBytes) return failure(fmt::format("message longer than {} bytes", kAgentLineMaxBytes));
  return parse_json(text, kAgentJsonDepth);
}

bool message_has_id(const Json& message) { return message.is_object() && message.contains("id"); }

}  // namespace lt::app
