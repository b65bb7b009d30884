#include "lt/app/ui_mcp/local_url/local_url_limits.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace lt::app {
namespace {
namespace fs = std::filesystem;

class LocalUrlLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("lt-url-limits-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "project");
    fs::create_directories(root_ / "library");
    std::ofstream(root_ / "project" / "show.kelverproj") << "{}";
    roots_ = local_url_roots(root_ / "project" / "show.kelverproj", root_ / "library");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
  LocalUrlRoots roots_;
};

TEST_F(LocalUrlLimitsTest, PathsInsideTheRootsOnly) {
  const std::string project = (root_ / "project").string();
  const struct {
    std::string text;
    bool allowed;
  } cases[] = {
      {project + "/renders/out.png", true},
      {project + "/renders/../x.png", false},
      {"renders/out.png", true},
      {"~/x.png", false},
      {"file://" + project + "/a.png", false},
      {(root_ / "library" / "a.svg").string(), true},
      {(root_ / "elsewhere.png").string(), false},
      {project + "x/evil.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(path_is_allowed(roots_, c.text), c.allowed) << c.text;
  EXPECT_FALSE(path_is_allowed(local_url_roots(std::nullopt, std::nullopt), "renders/out.png"));
}

TEST_F(LocalUrlLimitsTest, CommandsAndPathKeys) {
  const std::string outside = "/" + std::string(99, 'o');
  EXPECT_EQ(check_local_url_command(roots_, "view.look", Json::object()),
            "view.look is not available over the local URL");
  EXPECT_FALSE(check_local_url_command(roots_, "layer.drop", Json{{"name", "renders/out.png"}}));
  EXPECT_FALSE(check_local_url_command(roots_, "authoring.arrow", Json::object()));
  EXPECT_EQ(check_local_url_command(roots_, "layer.drop", Json{{"items", {"a", outside}}}),
            "layer.drop: a path outside the project or library is not allowed (" + outside.substr(0, 60) + ")");
  // Under a path key a bare name is a path too, joined to the project folder.
  EXPECT_FALSE(check_local_url_command(roots_, "media.import", Json{{"paths", {"clip.mov"}}}));
  EXPECT_EQ(check_local_url_command(roots_, "media.import", Json{{"paths", {"ok.mov", "/etc/passwd"}}}),
            "media.import: a path outside the project or library is not allowed (/etc/passwd)");
  EXPECT_EQ(check_local_url_paths(local_url_roots(std::nullopt, std::nullopt), Json{{"compare", "a.png"}}, {"compare"},
                                  "lumatrope_look"),
            "lumatrope_look: a path outside the project or library is not allowed (a.png)");
}

TEST(LocalUrlText, LooksLikePathAndCleaning) {
  for (const char* text : {"/a", "\\a", "~", "FILE:x", "C:/x", "d:\\x", "a/../b", " ..\\b "}) {
    EXPECT_TRUE(looks_like_path(text)) << text;
  }
  for (const char* text : {"a.png", "renders/out.png", "fil:x", "C:", "...", ""})
    EXPECT_FALSE(looks_like_path(text)) << text;
  EXPECT_EQ(clean_client_text("  a\tb\x7f"
                              "c\xc2\x85 ",
                              48),
            "a b c");
  EXPECT_EQ(clean_client_text("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9");
}

}  // namespace
}  // namespace lt::app
