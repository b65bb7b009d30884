#include "lt/update/connect/bridge_relay.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "lt/platform/file_io.hpp"

namespace lt::update {
namespace {
namespace fs = std::filesystem;

// An editor stand-in: logs its arguments, folder and every input line, answers each request with
// its method, exits on "die" without answering, and echoes lines that are not JSON.
constexpr std::string_view kFakeEditor = R"(#!/usr/bin/env python3
import sys, json, os
log = open(sys.argv[0] + '.log', 'a')
log.write('START ' + ' '.join(sys.argv[1:]) + ' ' + os.getcwd() + '\n'); log.flush()
for raw in sys.stdin.buffer:
    line = raw.decode('utf-8')[:-1] if raw.endswith(b'\n') else raw.decode('utf-8')
    log.write('LINE ' + line + '\n'); log.flush()
    try:
        m = json.loads(line)
    except Exception:
        print(line, flush=True); continue
    if isinstance(m, dict) and m.get('method') == 'die':
        sys.exit(3)
    if isinstance(m, dict) and 'id' in m:
        print('   ', flush=True)
        print(json.dumps({'jsonrpc': '2.0', 'id': m['id'], 'result': {'echo': m.get('method')}}), flush=True)
)";

class BridgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("lt-bridge-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "bridge");
    fs::create_directories(root_ / "temp");
    editor_ = root_ / "fake-editor.py";
    std::ofstream(editor_) << kFakeEditor;
    fs::permissions(editor_, fs::perms::owner_all);
    places_ = {root_ / "bridge", root_ / "temp"};
  }
  void TearDown() override { fs::remove_all(root_); }

  void write_record(const std::string& text) { std::ofstream(root_ / "bridge" / "install.json") << text; }
  void write_valid_record() { write_record(Json{{"version", "0.2.1"}, {"executable", editor_.string()}}.dump()); }

  std::string editor_log() {
    std::ifstream in(editor_.string() + ".log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path root_;
  fs::path editor_;
  BridgePlaces places_;
};

// Drives run_bridge_relay on a thread through two pipes, as an AI client would.
class ClientSide {
 public:
  explicit ClientSide(const BridgeRelayOptions& options) {
    int in[2];
    int out[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    to_bridge_ = in[1];
    from_bridge_ = out[0];
    bridge_in_ = in[0];
    bridge_out_ = out[1];
    relay_ = std::thread([this, options] { exit_code_ = run_bridge_relay(bridge_in_, bridge_out_, options); });
  }
  ~ClientSide() { finish(); }

  void send(std::string_view text) { ASSERT_TRUE(platform::write_all(to_bridge_, text)); }

  // The next line from the bridge, or "<timeout>" after 10 s.
  std::string read_line() {
    for (;;) {
      if (auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      pollfd ready{from_bridge_, POLLIN, 0};
      if (::poll(&ready, 1, 10000) <= 0) return "<timeout>";
      char chunk[4096];
      const ssize_t got = ::read(from_bridge_, chunk, sizeof chunk);
      if (got <= 0) return "<eof>";
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

  // Nothing more arrives within a short look.
  bool quiet() {
    pollfd ready{from_bridge_, POLLIN, 0};
    return buffer_.empty() && ::poll(&ready, 1, 300) == 0;
  }

  int finish() {
    if (relay_.joinable()) {
      ::close(to_bridge_);
      relay_.join();
      for (int fd : {from_bridge_, bridge_in_, bridge_out_}) ::close(fd);
    }
    return exit_code_;
  }

 private:
  int to_bridge_ = -1, from_bridge_ = -1, bridge_in_ = -1, bridge_out_ = -1;
  int exit_code_ = -1;
  std::string buffer_;
  std::thread relay_;
};

TEST_F(BridgeFixture, InstallRecordRefusalsNameTheFault) {
  EXPECT_EQ(read_install_record(places_.bridge_folder).error(),
            "Lumatrope has not prepared this connection; open Lumatrope once, then reconnect");
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"{\"executable\": 12}", "install.json names no executable"},
      {"{\"executable\": \"\"}", "install.json names no executable"},
      {"[\"/usr/bin/true\"]", "install.json names no executable"},
      {"{\"executable\": \"editor/lumatrope-host\"}", "install.json executable must be absolute"},
      {"{\"executable\": \"/x\"} trailing", "install.json is not JSON"},
      {"{\"executable\": \"/x\xff\"}", "install.json is not JSON"},
  };
  for (const auto& c : cases) {
    write_record(c.text);
    auto record = read_install_record(places_.bridge_folder);
    ASSERT_FALSE(record) << c.text;
    EXPECT_EQ(record.error(), c.expected) << c.text;
  }
  write_valid_record();
  EXPECT_EQ(read_install_record(places_.bridge_folder).value(), editor_);
}

TEST_F(BridgeFixture, InstallRecordMustBeASmallRegularFile) {
  const std::string small = "small regular file";
  std::string padded = Json{{"executable", editor_.string()}}.dump();
  padded.resize(kInstallRecordMaxBytes, ' ');
  write_record(padded);
  EXPECT_TRUE(read_install_record(places_.bridge_folder));
  write_record(padded + " ");
  EXPECT_NE(read_install_record(places_.bridge_folder).error().find(small), std::string::npos);

  fs::remove(root_ / "bridge" / "install.json");
  std::ofstream(root_ / "real.json") << Json{{"executable", editor_.string()}}.dump();
  fs::create_symlink(root_ / "real.json", root_ / "bridge" / "install.json");
  EXPECT_NE(read_install_record(places_.bridge_folder).error().find(small), std::string::npos);
  fs::remove(root_ / "bridge" / "install.json");
  fs::create_directory(root_ / "bridge" / "install.json");
  EXPECT_NE(read_install_record(places_.bridge_folder).error().find(small), std::string::npos);
}

TEST(BridgeWaitBudget, ReadsPlainUnsignedMilliseconds) {
  using std::chrono::milliseconds;
  const struct {
    std::optional<std::string_view> text;
    milliseconds expected;
  } cases[] = {{"+1500", milliseconds(1500)},       {"0", milliseconds(0)},
               {"-1", kDefaultConnectWait},         {"1.5", kDefaultConnectWait},
               {"abc", kDefaultConnectWait},        {"", kDefaultConnectWait},
               {"+", kDefaultConnectWait},          {" 5", kDefaultConnectWait},
               {std::nullopt, kDefaultConnectWait}, {"99999999999999999999999", kDefaultConnectWait}};
  for (const auto& c : cases) EXPECT_EQ(connect_wait_budget(c.text), c.expected) << c.text.value_or("<unset>");
}

TEST_F(BridgeFixture, UpdateMarkerHoldsTheStartUntilTheBudgetEnds) {
  write_valid_record();
  const fs::path marker = root_ / "temp" / "lumatrope-mcp-editor.updating";
  std::ofstream(marker) << "";
  const auto set_age = [&](std::chrono::seconds age) {
    fs::last_write_time(marker, fs::file_time_type::clock::now() - age);
  };
  set_age(std::chrono::seconds(599));
  EXPECT_TRUE(update_marker_fresh(marker));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(wait_until_startable(places_, std::chrono::milliseconds(200)).error(), kBeingUpdated);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
  set_age(std::chrono::seconds(600));
  EXPECT_TRUE(wait_until_startable(places_, std::chrono::milliseconds(0)));
  set_age(std::chrono::seconds(-60));
  EXPECT_TRUE(wait_until_startable(places_, std::chrono::milliseconds(0)));
}

TEST_F(BridgeFixture, MissingRecordFailsAtOnceWhateverTheBudget) {
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(wait_until_startable(places_, std::chrono::milliseconds(60000)));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST_F(BridgeFixture, RelaysAndReplaysTheHandshakeAfterAnEditorRestart) {
  write_valid_record();
  ClientSide client({places_, std::chrono::milliseconds(0)});
  client.send("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{\"b\":1,\"a\":2}}\n");
  EXPECT_EQ(client.read_line(), R"({"jsonrpc": "2.0", "id": 1, "result": {"echo": "initialize"}})");
  client.send("{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\r\n  \n\nnot json\n");
  EXPECT_EQ(client.read_line(), "not json");
  // The editor goes away with a request in flight: one "unknown" answer, never a replay.
  client.send("{\"jsonrpc\":\"2.0\",\"id\":\"7\",\"method\":\"die\"}\n");
  EXPECT_EQ(client.read_line(),
            R"({"error":{"code":-32001,"data":{"automaticReplay":false,"outcome":"unknown","requestSent":true},)"
            R"("message":"Lumatrope's connection ended before it answered (the app may be updating); not replayed"},)"
            R"("id":"7","jsonrpc":"2.0"})");
  client.send("{\"jsonrpc\":\"2.0\",\"id\":null,\"method\":\"tools/list\"}\n");
  EXPECT_EQ(client.read_line(), R"({"jsonrpc": "2.0", "id": null, "result": {"echo": "tools/list"}})");
  EXPECT_TRUE(client.quiet());
  EXPECT_EQ(client.finish(), 0);

  const std::string log = editor_log();
  const std::string start_line = "START --mcp --connect " + (root_ / "temp").string() + "\n";
  const std::string expected =
      start_line +
      "LINE {\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{\"b\":1,\"a\":2}}\n"
      "LINE {\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\n"
      "LINE not json\n"
      "LINE {\"jsonrpc\":\"2.0\",\"id\":\"7\",\"method\":\"die\"}\n" +
      start_line +
      "LINE {\"id\":\"lumatrope-connect-replay\",\"jsonrpc\":\"2.0\",\"method\":\"initialize\",\"params\":{\"a\":2,"
      "\"b\":1}}\n"
      "LINE {\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\n"
      "LINE {\"jsonrpc\":\"2.0\",\"id\":null,\"method\":\"tools/list\"}\n";
  EXPECT_EQ(log, expected);
}

TEST_F(BridgeFixture, StartFailureAnswersRequestsOnlyAndNeverSends) {
  ClientSide client({places_, std::chrono::milliseconds(0)});
  client.send("{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\n");
  EXPECT_TRUE(client.quiet());
  client.send("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"ping\"}\n");
  EXPECT_EQ(client.read_line(),
            R"({"error":{"code":-32002,"data":{"automaticReplay":false,"outcome":"not_sent","requestSent":false},)"
            R"("message":"Lumatrope has not prepared this connection; open Lumatrope once, then reconnect"},"id":7,)"
            R"("jsonrpc":"2.0"})");
  // The record appears: the next line starts an editor and no earlier line is replayed to it.
  write_valid_record();
  client.send("{\"jsonrpc\":\"2.0\",\"id\":8,\"method\":\"ping\"}\n");
  EXPECT_EQ(client.read_line(), R"({"jsonrpc": "2.0", "id": 8, "result": {"echo": "ping"}})");
  EXPECT_EQ(client.finish(), 0);
  EXPECT_EQ(editor_log(), "START --mcp --connect " + (root_ / "temp").string() +
                              "\nLINE {\"jsonrpc\":\"2.0\",\"id\":8,\"method\":\"ping\"}\n");
}

}  // namespace
}  // namespace lt::update
