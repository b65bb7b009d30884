#include "lt/app/ui_mcp/local_url/local_url_record.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {
namespace fs = std::filesystem;

class LocalUrlRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lt-url-record-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
  fs::path folder_;
};

TEST_F(LocalUrlRecordTest, DecisionsReadAndFollowTheInstallation) {
  write("mcp_http.json", R"({"port": 80, "identity": "X", "clients": {"A": "allow", "B": "deny", "C": 1, "D": "Allow"},
    "other": {"Y": {"E": "allow"}}})");
  LocalUrlRecord record = read_local_url_record(folder_);
  EXPECT_FALSE(record.port);
  EXPECT_EQ(client_approval(record, "A"), ClientApproval::allowed);
  EXPECT_EQ(client_approval(record, "B"), ClientApproval::denied);
  EXPECT_EQ(client_approval(record, "C"), ClientApproval::pending);
  EXPECT_EQ(client_approval(record, "D"), ClientApproval::denied);
  adopt_identity(record, "Y");
  EXPECT_EQ(client_approval(record, "E"), ClientApproval::allowed);
  EXPECT_EQ(client_approval(record, "B"), ClientApproval::denied);
  EXPECT_EQ(client_approval(record, "A"), ClientApproval::pending);
  EXPECT_EQ(compact_json_text(record.other), R"({"X":{"A":"allow","B":"deny","D":"deny"}})");

  write_local_url_record(folder_, 40000, record);
  EXPECT_EQ(platform::permission_bits(folder_ / "mcp_http.json"), 0600u);
  const LocalUrlRecord again = read_local_url_record(folder_);
  EXPECT_EQ(again.port, 40000);
  EXPECT_EQ(again.identity, "Y");
  EXPECT_TRUE(strict_equal(again.other, record.other));
}

TEST_F(LocalUrlRecordTest, NineOtherIdentitiesKeepTheLastEightAndNoIdentityKeepsClients) {
  Json other = Json::object();
  for (int i = 0; i < 9; ++i) other["id" + std::to_string(i)] = Json::object();
  write("mcp_http.json", Json{{"clients", {{"A", "allow"}}}, {"other", other}}.dump());
  LocalUrlRecord record = read_local_url_record(folder_);
  adopt_identity(record, "now");
  EXPECT_EQ(record.other.size(), 8u);
  EXPECT_FALSE(record.other.contains("id0"));
  EXPECT_EQ(client_approval(record, "A"), ClientApproval::allowed);
}

TEST_F(LocalUrlRecordTest, TokenIsKeptWhenSoundAndRenewedOtherwise) {
  const std::string upper(64, 'F');
  write("mcp_http.token", upper + "\n");
  EXPECT_EQ(local_url_token(folder_).value(), upper);
  write("mcp_http.token", std::string(63, 'a'));
  const std::string fresh = local_url_token(folder_).value();
  EXPECT_EQ(fresh.size(), 64u);
  EXPECT_NE(fresh, std::string(63, 'a'));
  EXPECT_EQ(platform::read_utf8_file(folder_ / "mcp_http.token").value(), fresh + "\n");
  EXPECT_EQ(platform::permission_bits(folder_ / "mcp_http.token"), 0600u);
  EXPECT_NE(local_url_token(std::nullopt).value(), fresh);
}

}  // namespace
}  // namespace lt::app
