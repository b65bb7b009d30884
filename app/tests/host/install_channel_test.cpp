#include "lt/app/host/install_channel.hpp"

#include <gtest/gtest.h>

#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

namespace {

const char* const kVariables[] = {"LUMATROPE_CHANNEL",   "LUMATROPE_PREFS_DIR",     "LUMATROPE_DATA_DIR",
                                  "LUMATROPE_CACHE_DIR", "LUMATROPE_RESOURCE_ROOT", "XDG_CONFIG_HOME",
                                  "XDG_DATA_HOME"};

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "<unset>";
}

// An install folder with an executable and markers, and a clean environment around it.
struct Install {
  explicit Install(const std::string& name) : root(scratch_folder(name)) {
    for (const char* variable : kVariables) scope.unset(variable);
    scope.set("XDG_CONFIG_HOME", (root / "config").string());
    scope.set("XDG_DATA_HOME", (root / "data").string());
  }
  fs::path executable_in(const fs::path& folder, const std::string& channel, const std::string* payload = nullptr) {
    write_text(folder / "lumatrope-host", "");
    write_text(folder / "lumatrope-channel.txt", channel);
    if (payload) write_text(folder / "lumatrope-resource-root.txt", *payload);
    return folder / "lumatrope-host";
  }
  std::optional<std::string> apply(const fs::path& executable, std::vector<std::string> args = {"lumatrope-host"}) {
    return apply_install_channel_for(executable, args);
  }
  fs::path root;
  ScopedEnv scope;
};

}  // namespace

TEST(InstallChannel, NoMarkerSetsNothing) {
  Install install("no-marker");
  write_text(install.root / "bin" / "lumatrope-host", "");
  EXPECT_EQ(install.apply(install.root / "bin" / "lumatrope-host"), std::nullopt);
  for (const char* variable : kVariables) {
    if (std::string(variable).starts_with("LUMATROPE")) {
      EXPECT_EQ(env(variable), "<unset>") << variable;
    }
  }
}

TEST(InstallChannel, MarkerTextIsTrimmedAndExact) {
  EXPECT_EQ(channel_from_marker_text(" work\r\n"), InstallChannel::work);
  EXPECT_EQ(channel_from_marker_text("public"), InstallChannel::public_channel);
  EXPECT_EQ(channel_from_marker_text("\u00a0dev\u3000"), InstallChannel::dev);
  EXPECT_EQ(channel_from_marker_text("Work"), std::nullopt);
  EXPECT_EQ(channel_from_marker_text("stable"), std::nullopt);

  Install install("bad-marker");
  const auto executable = install.executable_in(install.root / "bin", "Work");
  EXPECT_EQ(install.apply(executable), "Invalid installed channel marker; no state selected");
  EXPECT_EQ(env("LUMATROPE_CHANNEL"), "<unset>");
}

TEST(InstallChannel, WorkChannelKeepsUserValuesAndSetsTheRest) {
  Install install("work");
  install.scope.set("LUMATROPE_CHANNEL", "dev");
  install.scope.set("LUMATROPE_PREFS_DIR", "/my/prefs");
  const auto executable = install.executable_in(install.root / "bin", " work\n");
  EXPECT_EQ(install.apply(executable), std::nullopt);
  const fs::path state = install.root / "data" / "lumatrope-work" / "state";
  EXPECT_EQ(env("LUMATROPE_CHANNEL"), "dev");
  EXPECT_EQ(env("LUMATROPE_PREFS_DIR"), "/my/prefs");
  EXPECT_EQ(env("LUMATROPE_DATA_DIR"), (state / "data").string());
  EXPECT_EQ(env("LUMATROPE_CACHE_DIR"), (state / "cache").string());
  EXPECT_EQ(env("LUMATROPE_RESOURCE_ROOT"), (install.root / "bin").string());
}

TEST(InstallChannel, PublicChannelHonoursOlderFolderNames) {
  Install install("public");
  const fs::path state = install.root / "config" / "Lumatrope";
  fs::create_directories(state / "lumatrope-data");
  write_text(state / "preferences", "a file where a folder should be");
  const auto executable = install.executable_in(install.root / "bin", "public");
  EXPECT_EQ(install.apply(executable), std::nullopt);
  EXPECT_EQ(env("LUMATROPE_CHANNEL"), "public");
  EXPECT_EQ(env("LUMATROPE_DATA_DIR"), (state / "lumatrope-data").string());
  EXPECT_EQ(env("LUMATROPE_PREFS_DIR"), (state / "lumatrope-preferences").string());
  EXPECT_EQ(env("LUMATROPE_CACHE_DIR"), (state / "cache").string());
  EXPECT_EQ(env("LUMATROPE_RESOURCE_ROOT"), "<unset>");
}

TEST(InstallChannel, PublicChannelWithoutBaseFolderSetsOnlyTheChannel) {
  Install install("public-no-base");
  install.scope.unset("XDG_CONFIG_HOME");
  install.scope.unset("HOME");
  const auto executable = install.executable_in(install.root / "bin", "public");
  EXPECT_EQ(install.apply(executable), std::nullopt);
  EXPECT_EQ(env("LUMATROPE_CHANNEL"), "public");
  EXPECT_EQ(env("LUMATROPE_PREFS_DIR"), "<unset>");
}

TEST(InstallChannel, DevInstallFollowsItsPhysicalLayout) {
  const std::string dot = ".";
  const std::string resources = "resources";
  {
    Install install("dev-current");
    const fs::path development = install.root / "lumatrope-development";
    const auto executable = install.executable_in(development / "Installed" / "CURRENT", "dev", &dot);
    EXPECT_EQ(install.apply(executable), std::nullopt);
    const fs::path state = fs::canonical(development) / "state" / "development";
    EXPECT_EQ(env("LUMATROPE_PREFS_DIR"), (state / "preferences").string());
    EXPECT_EQ(env("LUMATROPE_CACHE_DIR"), (state / "cache").string());
  }
  {
    Install install("dev-mismatch");
    const auto executable =
        install.executable_in(install.root / "lumatrope-development" / "installed" / "current", "dev", &resources);
    EXPECT_EQ(install.apply(executable), "Dev startup refused: Dev payload marker/layout mismatch; no state selected");
  }
  {
    Install install("dev-installed");
    const auto executable = install.executable_in(install.root / "lumatrope-development" / "installed", "dev",
                                                  &resources);
    EXPECT_EQ(install.apply(executable), std::nullopt);
  }
}

TEST(InstallChannel, DevCopyElsewhereNeedsExplicitFolders) {
  const std::string dot = ".";
  Install install("dev-copy");
  const auto executable = install.executable_in(install.root / "somewhere", "dev", &dot);
  EXPECT_EQ(install.apply(executable),
            "Dev startup refused: Unknown physical Dev installation; explicit isolated preferences/data/cache are "
            "required");
  EXPECT_EQ(install.apply(executable, {"lumatrope-host", "--version-json"}), std::nullopt);
  install.scope.set("LUMATROPE_PREFS_DIR", "/p");
  install.scope.set("LUMATROPE_DATA_DIR", "/d");
  install.scope.set("LUMATROPE_CACHE_DIR", "/c");
  EXPECT_EQ(install.apply(executable), std::nullopt);

  Install ambiguous("dev-ambiguous");
  const std::string other = "elsewhere";
  const auto copy = ambiguous.executable_in(ambiguous.root / "x", "dev", &other);
  EXPECT_EQ(ambiguous.apply(copy), "Dev startup refused: Ambiguous Dev payload marker; no state selected");
  Install unmarked("dev-unmarked");
  const auto bare = unmarked.executable_in(unmarked.root / "x", "dev");
  EXPECT_TRUE(unmarked.apply(bare)->starts_with("Dev startup refused: Cannot verify Dev payload marker: "));
}

TEST(InstallChannel, ResourceRootFromMarkers) {
  const fs::path folder = scratch_folder("resource-root");
  const fs::path executable = folder / "lumatrope-host";
  write_text(executable, "");
  EXPECT_EQ(install_resource_root(executable), std::nullopt);
  write_text(folder / "lumatrope-channel.txt", "work");
  EXPECT_EQ(install_resource_root(executable), std::nullopt);
  write_text(folder / "lumatrope-resource-root.txt", "resources\n");
  EXPECT_EQ(install_resource_root(executable), folder / "resources");
  write_text(folder / "lumatrope-resource-root.txt", ".");
  EXPECT_EQ(install_resource_root(executable), folder);
  write_text(folder / "lumatrope-resource-root.txt", "both");
  EXPECT_EQ(install_resource_root(executable), std::nullopt);
}

TEST(InstallChannel, AgentSessionNames) {
  EXPECT_EQ(agent_session_name("Review_2"), "review_2");
  EXPECT_EQ(agent_session_name(std::string(64, 'a')), std::string(64, 'a'));
  for (const std::string& value : {std::string("has space"), std::string(65, 'a'), std::string()}) {
    const std::string name = agent_session_name(value);
    EXPECT_TRUE(name.starts_with("session-")) << value;
    EXPECT_EQ(name.size(), 8u + 64u);
  }
  EXPECT_EQ(agent_session_name("a c"), "session-a9573e0ed68e10d0d61a596168c094f8cbcbb7380cd9ef6bce3fb34cc167e219");
}

TEST(InstallChannel, FileNameComparisonFoldsAscii) {
  EXPECT_TRUE(file_name_is("/x/Installed", "installed"));
  EXPECT_TRUE(file_name_is("CURRENT", "current"));
  EXPECT_FALSE(file_name_is("/x/installed/", "installed"));
  EXPECT_FALSE(file_name_is("/", "installed"));
  EXPECT_FALSE(file_name_is("/x/install", "installed"));
}
