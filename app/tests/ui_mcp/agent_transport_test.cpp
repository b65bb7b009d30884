// The stdio loops, the session listener with its secret, the probe and the bridge side's own answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "host/support/test_support.hpp"
#include "lt/app/host/window_lock.hpp"
#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/app/ui_mcp/server/agent_methods.hpp"
#include "lt/app/ui_mcp/server/agent_queue.hpp"
#include "lt/app/ui_mcp/server/session_listener.hpp"
#include "lt/app/ui_mcp/server/stdio_loops.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/app/ui_mcp/session/editor_identity.hpp"
#include "lt/app/ui_mcp/tools/tool_list.hpp"

namespace lt::app {
namespace {

using namespace std::chrono_literals;
using testing::read_text;
using testing::ScopedEnv;
namespace fs = std::filesystem;

App headless_app() {
  App app = build_app_state("", 0);
  start_clean_project(app);
  return app;
}

std::vector<Json> reply_lines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(parse_json(line).value());
  return lines;
}

TEST(StdioLoops, HeadlessLoopSkipsBlanksAnswersBadLinesAndGoesOn) {
  App app = headless_app();
  std::istringstream in(
      "\n   \r\n{\n{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"ping\"}\r\n"
      "{\"method\":\"ping\"}\n[1,2]\n" +
      std::string(200, '[') +
      "\n"
      "{\"id\":8,\"method\":\"tools/list\"}");
  std::ostringstream out;
  std::ostringstream err;
  headless_mcp_loop(app, in, out, err);
  const auto lines = reply_lines(out.str());
  ASSERT_EQ(lines.size(), 5u) << out.str();
  EXPECT_EQ(lines[0]["id"], nullptr);
  EXPECT_EQ(lines[0]["error"]["code"], -32700);
  EXPECT_TRUE(lines[0]["error"]["message"].get<std::string>().starts_with("parse error: "));
  EXPECT_EQ(compact_json_text(lines[1]), R"({"jsonrpc":"2.0","id":7,"result":{}})");
  EXPECT_EQ(lines[2]["error"]["code"], -32601);  // an array is one message without a method
  EXPECT_EQ(lines[3]["error"]["code"], -32700);  // nested past the reader's limit
  EXPECT_EQ(lines[4]["result"]["tools"], tool_list_json());
  EXPECT_EQ(err.str(), "");
}

TEST(StdioLoops, HeadlessLoopStopsWhenItCannotWrite) {
  App app = headless_app();
  std::istringstream in("{\"id\":1,\"method\":\"ping\"}\n{\"id\":2,\"method\":\"ping\"}\n");
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  headless_mcp_loop(app, in, out, err);
  const std::string said = err.str();
  EXPECT_TRUE(said.starts_with("lumatrope: could not write MCP reply: ")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST(StdioLoops, LongLinesAreRefusedAndTheNextLineIsRead) {
  std::istringstream in(std::string(100, 'x') + "\nok\r\nlast");
  std::string line;
  EXPECT_EQ(read_bounded_line(in, line, 50), LineRead::too_long);
  EXPECT_EQ(read_bounded_line(in, line, 50), LineRead::line);
  EXPECT_EQ(line, "ok");
  EXPECT_EQ(read_bounded_line(in, line, 50), LineRead::line);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(read_bounded_line(in, line, 50), LineRead::end);
}

// A session of its own, so that no other editor of this machine is reached.
class BridgeSide : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("LUMATROPE_MCP_SESSION", "lt_test_bridge_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  ScopedEnv env_;
};

TEST_F(BridgeSide, AnswersTheHandshakeItselfAndForwardsTheRest) {
  App app = headless_app();
  std::istringstream in(
      "\n"
      "{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"ping\"}\n"
      "{\"id\":1,\"method\":\"initialize\",\"params\":{\"protocolVersion\":\"2025-06-18\"}}\n"
      "{\"id\":2,\"method\":\"tools/list\"}\n"
      "{\"id\":3,\"method\":\"resources/read\",\"params\":{\"uri\":\"lumatrope://nothing\"}}\n"
      "{\"method\":\"tools/call\",\"params\":{\"name\":\"lumatrope_session\"}}\n"
      "{\"id\":4,\"method\":\"tools/call\",\"params\":{\"name\":\"lumatrope_run\",\"arguments\":{\"command\":\"x\"}}}\n"
      "{\"method\":\"notifications/initialized\"}\n"
      "[{\"id\":5,\"method\":\"ping\"}]\n"
      "{\n"
      "{\"id\":6,\"method\":\"tools/call\",\"params\":{\"name\":\"lumatrope_session\"}}\n");
  std::ostringstream out;
  agent_stdio_connect_loop(in, out);
  const auto lines = reply_lines(out.str());
  ASSERT_EQ(lines.size(), 7u) << out.str();
  EXPECT_EQ(compact_json_text(lines[0]), R"({"jsonrpc":"2.0","id":7,"result":{}})");
  EXPECT_EQ(lines[1]["result"], initialize_result());
  EXPECT_EQ(*handle_jsonrpc_message(app, parse_json(R"({"id":2,"method":"tools/list"})").value()), lines[2]);
  EXPECT_EQ(compact_json_text(lines[3]),
            R"({"jsonrpc":"2.0","id":3,"error":{"code":-32602,"message":"no such resource: lumatrope://nothing"}})");
  EXPECT_EQ(compact_json_text(lines[4]),
            R"({"jsonrpc":"2.0","id":4,"error":{"code":-32002,"message":"editor absent or starting; use )"
            R"(lumatrope_session, attach-only by default","data":{"requestSent":false,"outcome":"not_sent",)"
            R"("automaticReplay":false}}})");
  EXPECT_EQ(lines[5]["error"]["code"], -32700);
  const Json session = parse_json(lines[6]["result"]["content"][0]["text"].get<std::string>()).value();
  EXPECT_EQ(lines[6]["result"]["isError"], true);
  EXPECT_EQ(compact_json_text(session),
            R"({"status":"absent","why":"No verified editor; explicitly allow_launch only for an authorized editing )"
            R"(request","opened":false,"editor":null})");
}

TEST_F(BridgeSide, ProbeJudgesTheSessionFile) {
  const fs::path session = *agent_session_pid_path();
  const auto write = [&](const std::string& text) { testing::write_text(session, text); };
  write(std::to_string(::getpid()));
  EXPECT_TRUE(std::holds_alternative<NoLiveSession>(probe_editor(session, 100ms)));
  write("999999999\n4000\n1-2");
  EXPECT_TRUE(std::holds_alternative<NoLiveSession>(probe_editor(session, 100ms)));
  write(std::to_string(::getpid()) + "\n4000");
  const auto older = probe_editor(session, 100ms);
  ASSERT_TRUE(std::holds_alternative<std::string>(older));
  EXPECT_EQ(std::get<std::string>(older),
            "editor cannot prove this session contract (older identity record); preserve the existing window");
  EXPECT_EQ(classify_probe_failure(std::get<std::string>(older)), "incompatible");
  EXPECT_EQ(classify_probe_failure("editor reply timed out; outcome unknown, request not replayed"), "stalled");
  EXPECT_EQ(classify_probe_failure("editor endpoint is unavailable"), "unavailable");
  EXPECT_FALSE(process_alive(0));
  EXPECT_TRUE(process_alive(static_cast<std::uint32_t>(::getpid())));
}

// The listener of this process, with a thread that plays the UI thread.
TEST_F(BridgeSide, ListenerServesOnlyConnectionsThatKnowTheSecret) {
  const fs::path session = *agent_session_pid_path();
  (void)take_agent_requests();
  auto listener = start_session_listener(session);
  ASSERT_TRUE(listener);
  std::atomic<bool> stop{false};
  std::thread ui([&] {
    App app = headless_app();
    while (!stop) {
      (void)drain_agent_requests(app);
      std::this_thread::sleep_for(1ms);
    }
  });

  const auto file = read_pid_file(session);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->port, listener->port);
  EXPECT_EQ(session_instance_line(session), editor_instance_id());
  struct stat info {};
  ASSERT_EQ(::stat(session_secret_path(session).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(read_session_secret(session), listener->secret);

  const Json ping = Json{{"jsonrpc", "2.0"}, {"id", nullptr}, {"method", "ping"}};
  auto reply = send_to_editor_socket(listener->port, listener->secret, ping, 5s);
  ASSERT_TRUE(reply && *reply) << (reply ? "" : reply.error());
  EXPECT_EQ(compact_json_text(**reply), R"({"jsonrpc":"2.0","id":null,"result":{}})");
  EXPECT_FALSE(send_to_editor_socket(listener->port, std::string(64, '0'), ping, 2s));

  // Raw lines on one connection: a blank line is a parse error here, a notification gets no line.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(listener->port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string sent =
      listener->secret + "\n\n{\"method\":\"notifications/initialized\"}\n{\"id\":3,\"method\":\"ping\"}\n";
  ASSERT_EQ(::send(fd, sent.data(), sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(sent.size()));
  std::string received;
  char chunk[4096];
  while (std::count(received.begin(), received.end(), '\n') < 2) {
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    ASSERT_GT(got, 0);
    received.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  const auto lines = reply_lines(received);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["error"]["code"], -32700);
  EXPECT_EQ(lines[0]["id"], nullptr);
  EXPECT_EQ(compact_json_text(lines[1]), R"({"jsonrpc":"2.0","id":3,"result":{}})");

  // An HTTP request never reaches the queue.
  const int web = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(web, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string http = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  (void)::send(web, http.data(), http.size(), MSG_NOSIGNAL);
  EXPECT_LE(::recv(web, chunk, sizeof chunk, 0), 0);  // closed (a reset when our head was left unread)
  ::close(web);

  // Before this process says it is ready, its identity does not pass the probe; afterwards it does.
  const auto early = probe_editor(session, 5s);
  ASSERT_TRUE(std::holds_alternative<std::string>(early));
  EXPECT_EQ(classify_probe_failure(std::get<std::string>(early)), "identity_mismatch");
  set_editor_session_ready();
  const auto proven = probe_editor(session, 5s);
  ASSERT_TRUE(std::holds_alternative<ProbedEditor>(proven));
  EXPECT_EQ(std::get<ProbedEditor>(proven).identity["instance"], editor_instance_id());

  auto attached = attach_or_launch_editor(Json::object());
  ASSERT_TRUE(attached);
  const Json answer = parse_json((*attached)["content"][0]["text"].get<std::string>()).value();
  EXPECT_EQ(answer["status"], "attached");
  EXPECT_EQ((*attached)["isError"], false);

  // Forwarding reaches the same editor after its own probe.
  auto forwarded = forward_to_editor(Json{{"id", 11}, {"method", "tools/list"}});
  ASSERT_TRUE(std::holds_alternative<std::optional<Json>>(forwarded));
  EXPECT_EQ((*std::get<std::optional<Json>>(forwarded))["result"]["tools"].size(), 10u);

  stop = true;
  ui.join();
}

}  // namespace
}  // namespace lt::app
