// Agent server speed: tools/call round trips (p50, p99) for lumatrope_state and lumatrope_run, in process
// and over the stdio of a real `lumatrope-host --mcp`, and the time from start to an answered initialize.
// Beside them, the same client times a minimal MCP server on the official SDK (node, one echo tool) when
// LT_MCP_SDK_DIR names a folder where @modelcontextprotocol/sdk is installed; the counters give the ratios.
// Targets: our lumatrope_state at least twice as fast as the echo, and ready in under a third of its start.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/app/ui_mcp/server/agent_methods.hpp"
#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/process_spawn.hpp"
#include "lt/units/json.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lt::Json;

constexpr const char* kEchoServer = R"js(
import { McpServer } from "@modelcontextprotocol/sdk/server/mcp.js";
import { StdioServerTransport } from "@modelcontextprotocol/sdk/server/stdio.js";
import { z } from "zod";
const server = new McpServer({ name: "echo", version: "1.0.0" });
server.tool("echo", { text: z.string() }, async ({ text }) => ({ content: [{ type: "text", text }] }));
await server.connect(new StdioServerTransport());
)js";

const std::string kInitialize =
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2024-11-05","capabilities":{},)"
    R"("clientInfo":{"name":"bench","version":"1"}}})";

// A server process spoken to one line at a time.
class LineServer {
 public:
  explicit LineServer(const std::vector<std::string>& argv) {
    lt::platform::SpawnOptions options;
    options.input = lt::platform::StreamUse::pipe;
    options.output = lt::platform::StreamUse::pipe;
    options.error = lt::platform::StreamUse::null;
    auto child = lt::platform::spawn_process(argv, options);
    if (child) child_.emplace(std::move(*child));
  }
  ~LineServer() {
    if (!child_) return;
    child_->input().reset();
    (void)child_->wait();
  }
  [[nodiscard]] bool running() const { return child_.has_value(); }
  // Writes one request and waits for the reply line.
  bool ask(const std::string& line) {
    const std::string framed = line + "\n";
    if (!lt::platform::write_all(child_->input().get(), framed)) return false;
    for (;;) {
      if (const auto end = pending_.find('\n'); end != std::string::npos) {
        pending_.erase(0, end + 1);
        return true;
      }
      char chunk[65536];
      const ssize_t got = ::read(child_->output().get(), chunk, sizeof chunk);
      if (got <= 0) return false;
      pending_.append(chunk, static_cast<size_t>(got));
    }
  }

 private:
  std::optional<lt::platform::ChildProcess> child_;
  std::string pending_;
};

fs::path host_program() {
  if (auto given = lt::platform::get_env("LT_HOST_PROGRAM")) return *given;
  return lt::platform::current_executable_path().value_or("").parent_path().parent_path() / "app" / "lumatrope-host";
}

std::optional<fs::path> echo_server_script() {
  const auto sdk = lt::platform::get_env("LT_MCP_SDK_DIR");
  if (!sdk || !fs::exists(fs::path(*sdk) / "node_modules/@modelcontextprotocol/sdk")) return std::nullopt;
  const fs::path script = fs::path(*sdk) / "echo_server.mjs";
  std::ofstream(script) << kEchoServer;
  return script;
}

std::string call_line(std::string_view tool, std::string_view arguments) {
  return std::string(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")") + std::string(tool) +
         R"(","arguments":)" + std::string(arguments) + "}}";
}

double p50_p99(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return 0;
  const double p50 = micros[micros.size() / 2];
  state.counters["p50_us"] = p50;
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  return p50;
}

double g_state_p50 = 0;
double g_start_ms = 0;

void round_trips(benchmark::State& state, const std::vector<std::string>& argv, const std::string& line,
                 double* p50_out) {
  LineServer server(argv);
  if (!server.running() || !server.ask(kInitialize)) {
    state.SkipWithError("the server did not start");
    return;
  }
  std::vector<double> micros;
  for (auto _ : state) {
    const auto started = Clock::now();
    if (!server.ask(line)) {
      state.SkipWithError("the server stopped answering");
      return;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
  }
  const double p50 = p50_p99(state, micros);
  if (p50_out) *p50_out = p50;
}

void BM_StateInProcess(benchmark::State& state) {
  lt::app::App app = lt::app::build_app_state("", 0);
  lt::app::start_clean_project(app);
  const Json message = lt::parse_json(call_line("lumatrope_state", "{}")).value();
  for (auto _ : state) benchmark::DoNotOptimize(lt::app::handle_jsonrpc_message(app, message));
}
BENCHMARK(BM_StateInProcess)->Unit(benchmark::kMicrosecond);

void BM_StateOverStdio(benchmark::State& state) {
  round_trips(state, {host_program().string(), "--mcp"}, call_line("lumatrope_state", "{}"), &g_state_p50);
}
BENCHMARK(BM_StateOverStdio)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_RunOverStdio(benchmark::State& state) {
  round_trips(state, {host_program().string(), "--mcp"}, call_line("lumatrope_run", R"({"command":"view.path"})"),
              nullptr);
}
BENCHMARK(BM_RunOverStdio)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void start_to_initialize(benchmark::State& state, const std::vector<std::string>& argv, double* average_ms) {
  double total = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    LineServer server(argv);
    if (!server.running() || !server.ask(kInitialize)) {
      state.SkipWithError("the server did not start");
      return;
    }
    total += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  }
  const double average = total / static_cast<double>(state.iterations());
  state.counters["start_ms"] = average;
  if (average_ms) *average_ms = average;
}

void BM_StartToInitialize(benchmark::State& state) {
  start_to_initialize(state, {host_program().string(), "--mcp"}, &g_start_ms);
}
BENCHMARK(BM_StartToInitialize)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SdkEchoOverStdio(benchmark::State& state) {
  const auto script = echo_server_script();
  if (!script) {
    state.SkipWithError("LT_MCP_SDK_DIR does not hold @modelcontextprotocol/sdk");
    return;
  }
  double echo_p50 = 0;
  round_trips(state, {"node", script->string()}, call_line("echo", R"({"text":"x"})"), &echo_p50);
  if (g_state_p50 > 0) state.counters["echo_over_state"] = echo_p50 / g_state_p50;
}
BENCHMARK(BM_SdkEchoOverStdio)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_SdkEchoStart(benchmark::State& state) {
  const auto script = echo_server_script();
  if (!script) {
    state.SkipWithError("LT_MCP_SDK_DIR does not hold @modelcontextprotocol/sdk");
    return;
  }
  double echo_ms = 0;
  start_to_initialize(state, {"node", script->string()}, &echo_ms);
  if (g_start_ms > 0) state.counters["ours_over_echo_start"] = g_start_ms / echo_ms;
}
BENCHMARK(BM_SdkEchoStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
