// The real lumatrope-host as a headless agent server on standard input and output.
#include <gtest/gtest.h>

#include <sstream>

#include "host/support/test_support.hpp"
#include "lt/platform/environment.hpp"
#include "lt/units/json.hpp"

namespace lt::app {
namespace {

using testing::run_program;

std::vector<Json> reply_lines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(parse_json(line).value());
  return lines;
}

TEST(McpProgram, HeadlessServerAnswersAClientSession) {
  const std::string input =
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05","clientInfo":{"name":"t"}}})"
      "\n"
      R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
      "\n"
      R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})"
      "\n"
      R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"lumatrope_state","arguments":{"sections":["comp"]}}})"
      "\n"
      R"({"jsonrpc":"2.0","id":4,"method":"tools/call","params":{"name":"lumatrope_session"}})"
      "\n"
      R"({"jsonrpc":"2.0","id":5,"method":"resources/read","params":{"uri":"lumatrope://commands"}})"
      "\n"
      "not json\n";
  const auto run = run_program({"--mcp"}, input);
  EXPECT_EQ(run.code, 0) << run.err;
  const auto lines = reply_lines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0]["result"]["serverInfo"]["name"], "lumatrope");
  EXPECT_EQ(lines[1]["result"]["tools"].size(), 10u);
  const Json state = parse_json(lines[2]["result"]["content"][0]["text"].get<std::string>()).value();
  EXPECT_EQ(compact_json_text(member_names(state)), R"(["revision","comp","apiVersion"])");
  EXPECT_EQ(state["revision"].get<std::string>().size(), 16u);
  const Json session = parse_json(lines[3]["result"]["content"][0]["text"].get<std::string>()).value();
  EXPECT_EQ(session["status"], "not_visible");
  EXPECT_EQ(session["editor"]["ready"], false);
  EXPECT_EQ(lines[3]["result"]["isError"], true);
  EXPECT_EQ(lines[4]["result"]["contents"][0]["uri"], "lumatrope://commands");
  EXPECT_EQ(lines[5]["error"]["code"], -32700);
}

TEST(McpProgram, AProjectThatCannotBeOpenedStopsBeforeAnyMessage) {
  const auto run = run_program({"--mcp", "--foo", "-"}, R"({"id":1,"method":"ping"})");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.find("could not open: ") != std::string::npos) << run.err;
}

// The official MCP SDK, installed by the test script, as the client; skipped where it is not installed.
TEST(McpProgram, OfficialSdkClientCompletesASession) {
  namespace fs = std::filesystem;
  const auto given = platform::get_env("LT_MCP_SDK_DIR");
  const fs::path sdk = given ? fs::path(*given) : testing::host_program().parent_path().parent_path() / "mcp-client";
  if (!fs::exists(sdk / "node_modules/@modelcontextprotocol/sdk/package.json")) {
    GTEST_SKIP() << "the MCP SDK is not installed in " << sdk;
  }
  // ES modules resolve packages beside the script, so the client runs from the SDK's folder.
  const fs::path script = sdk / "sdk_client.mjs";
  fs::copy_file(fs::path(LT_SOURCE_ROOT) / "app/tests/ui_mcp/fixtures/sdk_client.mjs", script, fs::copy_options::overwrite_existing);
  auto run = platform::run_process_capturing({"node", script.string(), testing::host_program().string(), "--mcp"}, "");
  ASSERT_TRUE(run) << run.error();
  ASSERT_EQ(run->exit_code, 0) << run->error;
  const Json seen = parse_json(run->output).value();
  EXPECT_EQ(seen["server"]["name"], "lumatrope");
  EXPECT_EQ(seen["instructions"], "Two ways in.");
  EXPECT_EQ(seen["tools"].size(), 10u);
  EXPECT_EQ(seen["tools"][0], "lumatrope_session");
  EXPECT_EQ(seen["resources"], 17);
  EXPECT_EQ(seen["templates"], 3);
  EXPECT_EQ(seen["state"]["revision"].get<std::string>().size(), 16u);
  EXPECT_EQ(seen["runIsError"], true);
  EXPECT_EQ(seen["startVersion"], 1);
  EXPECT_EQ(seen["unknown"], -32602);
}

}  // namespace
}  // namespace lt::app
