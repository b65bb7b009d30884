#include "lt/app/ui_mcp/server/stdio_loops.hpp"

#include <cerrno>
#include <istream>
#include <ostream>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/ui_mcp/resources/agent_resources.hpp"
#include "lt/app/ui_mcp/server/agent_methods.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/app/ui_mcp/tools/tool_list.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/system_error.hpp"

namespace lt::app {
namespace {

bool write_line(std::ostream& out, const Json& reply) {
  out << compact_json_text(reply) << '\n';
  out.flush();
  return out.good();
}

enum class Turn { go_on, stop };

// Reads the next message; skips blank lines. None at the end of the input or on a read failure.
std::optional<Result<Json>> next_message(std::istream& in, bool trim_before_parse) {
  std::string line;
  for (;;) {
    const LineRead read = read_bounded_line(in, line, kAgentLineMaxBytes);
    if (read == LineRead::end) return std::nullopt;
    if (read == LineRead::too_long) return Result<Json>(failure("message longer than the agent line limit"));
    if (!platform::is_valid_utf8(line)) return std::nullopt;
    const std::string_view trimmed = trim_unicode_space(line);
    if (trimmed.empty()) continue;
    return parse_agent_message(trim_before_parse ? trimmed : std::string_view(line));
  }
}

// The bridge side's own answer for the methods it keeps, or none for every other message.
std::optional<std::optional<Json>> answer_locally(const Json& message) {
  const Json* method_member = find_member(message, "method");
  if (!method_member || !method_member->is_string()) return std::nullopt;
  const std::string& method = method_member->get_ref<const std::string&>();
  const Json* params = find_member(message, "params");
  const bool has_id = message_has_id(message);
  const Json id = has_id ? message["id"] : Json(nullptr);

  if (method == "tools/call" && params) {
    const Json* name = find_member(*params, "name");
    if (name && *name == "lumatrope_session") {
      if (!has_id) return std::optional<Json>();
      const Json* given = find_member(*params, "arguments");
      auto result = attach_or_launch_editor(given ? *given : Json::object());
      if (!result) return std::optional<Json>(jsonrpc_error_reply(id, kInvalidParams, result.error()));
      return std::optional<Json>(jsonrpc_result_reply(id, std::move(*result)));
    }
  }
  Json result;
  if (method == "ping") {
    result = Json::object();
  } else if (method == "initialize") {
    result = initialize_result();
  } else if (method == "tools/list") {
    result = Json{{"tools", tool_list_json()}};
  } else if (method == "resources/list") {
    result = Json{{"resources", agent_resource_list()}};
  } else if (method == "resources/templates/list") {
    result = Json{{"resourceTemplates", resource_template_list()}};
  } else if (method == "resources/read") {
    if (!has_id) return std::optional<Json>();
    auto read = list_resources_or_read(params);
    if (!read) return std::optional<Json>(jsonrpc_error_reply(id, kInvalidParams, read.error()));
    result = std::move(*read);
  } else {
    return std::nullopt;
  }
  if (!has_id) return std::optional<Json>();
  return std::optional<Json>(jsonrpc_result_reply(id, std::move(result)));
}

}  // namespace

LineRead read_bounded_line(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  bool too_long = false;
  for (;;) {
    const int next = buffer->sbumpc();
    if (next == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (!any) return LineRead::end;
      break;
    }
    any = true;
    if (next == '\n') break;
    if (line.size() >= limit) {
      too_long = true;
      continue;
    }
    line.push_back(static_cast<char>(next));
  }
  if (too_long) {
    line.clear();
    return LineRead::too_long;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::line;
}

void headless_mcp_loop(App& app, std::istream& in, std::ostream& out, std::ostream& err) {
  for (;;) {
    auto message = next_message(in, true);
    if (!message) return;
    std::optional<Json> reply =
        *message ? handle_jsonrpc_message(app, **message) : std::optional<Json>(parse_error_reply(message->error()));
    if (reply) {
      errno = 0;
      if (!write_line(out, *reply)) {
        const int cause = errno;
        err << "lumatrope: could not write MCP reply: "
            << (cause ? platform::system_error_text(cause) : std::string("the output stream failed")) << "\n";
        return;
      }
    }
    if (app.quit_requested) return;
  }
}

void agent_stdio_connect_loop(std::istream& in, std::ostream& out) {
  for (;;) {
    auto message = next_message(in, false);
    if (!message) return;
    if (!*message) {
      if (!write_line(out, parse_error_reply(message->error()))) return;
      continue;
    }
    const Json& parsed = **message;
    if (auto local = answer_locally(parsed)) {
      if (*local && !write_line(out, **local)) return;
      continue;
    }
    ForwardOutcome forwarded = forward_to_editor(parsed);
    if (auto* reply = std::get_if<std::optional<Json>>(&forwarded)) {
      if (*reply && !write_line(out, **reply)) return;
      continue;
    }
    if (message_has_id(parsed)) {
      if (!write_line(out, forward_outcome_reply(parsed["id"], std::get<ForwardFailure>(forwarded)))) return;
    }
  }
}

}  // namespace lt::app
