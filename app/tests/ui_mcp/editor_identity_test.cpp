#include "lt/app/ui_mcp/session/editor_identity.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace lt::app {
namespace {
namespace fs = std::filesystem;

TEST(SessionFile, PidPortAndInstanceLines) {
  const fs::path file = fs::temp_directory_path() / ("lt-session-" + std::to_string(::getpid()) + ".pid");
  const auto write = [&](const std::string& text) { std::ofstream(file, std::ios::trunc) << text; };
  write("+42\n 5000 \n42-123");
  EXPECT_EQ(read_pid_file(file)->pid, 42u);
  EXPECT_EQ(read_pid_file(file)->port, 5000);
  EXPECT_EQ(session_instance_line(file), "42-123");
  write("42\n5000\n");
  EXPECT_FALSE(session_instance_line(file));
  write("42");
  EXPECT_FALSE(read_pid_file(file)->port);
  write("42\n70000\n");
  EXPECT_FALSE(read_pid_file(file)->port);
  write("x\n5000\n");
  EXPECT_FALSE(read_pid_file(file));
  fs::remove(file);
  EXPECT_FALSE(read_pid_file(file));
}

TEST(EditorIdentity, MatchesOnlyTheSameReadyInstallation) {
  const Json build = Json::parse(R"({"version":"0.2.1","commit":"abc"})");
  const Json good = Json::parse(
      R"({"ready":true,"pid":1,"instance":"1-2","executable":"/opt/lt/lumatrope-host","channel":null,
          "build":{"commit":"abc","version":"0.2.1"},"protocol":"2024-11-05","context":{}})");
  EXPECT_TRUE(identity_matches(good, "/opt/lt/lumatrope-host", std::nullopt, build));
  const auto changed = [&](const char* pointer, Json value) {
    Json copy = good;
    if (value.is_discarded()) {
      json_at_pointer(copy, "")->erase(std::string(pointer).substr(1));
    } else {
      *json_at_pointer(copy, pointer) = value;
    }
    return identity_matches(copy, "/opt/lt/lumatrope-host", std::nullopt, build);
  };
  EXPECT_FALSE(changed("/ready", false));
  EXPECT_FALSE(changed("/protocol", "2025-06-18"));
  EXPECT_FALSE(changed("/channel", "dev"));
  EXPECT_TRUE(changed("/channel", Json::value_t::discarded));
  EXPECT_FALSE(changed("/executable", "/other/lumatrope-host"));
  EXPECT_FALSE(changed("/build", Json::parse(R"({"version":"0.2.1","commit":"def"})")));
  EXPECT_FALSE(changed("/instance", ""));
  EXPECT_FALSE(changed("/instance", Json::value_t::discarded));
  Json work = good;
  work["channel"] = "work";
  EXPECT_TRUE(identity_matches(work, "/opt/lt/lumatrope-host", "work", build));
  EXPECT_FALSE(identity_matches(work, "/opt/lt/lumatrope-host", "public", build));
}

}  // namespace
}  // namespace lt::app
