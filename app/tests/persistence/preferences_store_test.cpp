#include "lt/app/persistence/preferences_store.hpp"

#include <gtest/gtest.h>

#include "host/support/test_support.hpp"

namespace fs = std::filesystem;
using namespace lt::app;
using lt::app::testing::read_text;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_text;

TEST(PreferencesStore, FileLivesInTheGivenFolderOrUnderTheConfigHome) {
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", "/some/where");
  EXPECT_EQ(preferences_file_path(), fs::path("/some/where/user_prefs.json"));
  EXPECT_EQ(preferences_folder(), fs::path("/some/where"));
  env.unset("LUMATROPE_PREFS_DIR");
  env.set("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(preferences_file_path(), fs::path("/cfg/lumatrope/user_prefs.json"));
  env.unset("XDG_CONFIG_HOME");
  env.unset("HOME");
  EXPECT_FALSE(preferences_folder());
  UserPrefs prefs = load_preferences();
  EXPECT_FALSE(prefs.path);
  EXPECT_TRUE(save_preferences(prefs));  // nothing to do, nothing fails
}

TEST(PreferencesStore, UnreadableFileIsCopiedAsideAndDefaultsAreUsed) {
  const fs::path folder = scratch_folder("prefs-bad");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", folder.string());
  for (const std::string& bad : {std::string(), std::string("{\"settings\": {} } trailing"), std::string("\xff\xfe")}) {
    write_text(folder / "user_prefs.json", bad);
    fs::remove(folder / "user_prefs.json.bak");
    UserPrefs prefs = load_preferences();
    EXPECT_EQ(prefs.settings, UserSettings{});
    EXPECT_EQ(read_text(folder / "user_prefs.json.bak"), bad);
    ASSERT_TRUE(save_preferences(prefs));
    EXPECT_TRUE(lt::parse_json(read_text(folder / "user_prefs.json")));
  }
  // Valid JSON of the wrong shape is not copied aside.
  fs::remove(folder / "user_prefs.json.bak");
  write_text(folder / "user_prefs.json", "42");
  (void)load_preferences();
  EXPECT_FALSE(fs::exists(folder / "user_prefs.json.bak"));
}

TEST(PreferencesStore, ChangesAreWrittenOnceWhenDueNotAtEveryChange) {
  const fs::path folder = scratch_folder("prefs-debounce");
  ScopedEnv env;
  env.set("LUMATROPE_PREFS_DIR", folder.string());
  UserPrefs prefs = load_preferences();
  const auto start = std::chrono::steady_clock::now();
  set_user_tool_default(prefs, "shape.rect.fill", lt::Json("#fff"));
  set_user_tool_default(prefs, "shape.rect.stroke", lt::Json(2));
  EXPECT_FALSE(fs::exists(folder / "user_prefs.json"));
  EXPECT_FALSE(save_preferences_when_due(prefs, start));
  EXPECT_TRUE(save_preferences_when_due(prefs, start + kPreferencesSaveDelay + std::chrono::seconds(1)));
  auto saved = lt::parse_json(read_text(folder / "user_prefs.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["tool"]["shape.rect.stroke"], 2);
  EXPECT_FALSE(prefs.save_due);

  // Removing a default that is not there still schedules the write; quitting flushes it.
  set_user_tool_default(prefs, "missing", std::nullopt);
  write_text(folder / "user_prefs.json", "{}");
  flush_preferences(prefs);
  EXPECT_NE(read_text(folder / "user_prefs.json"), "{}");
}

TEST(PreferencesStore, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const fs::path folder = scratch_folder("prefs-fail");
  UserPrefs prefs;
  prefs.path = folder / "user_prefs.json";
  write_text(*prefs.path, "{\"old\": true}");
  prefs.workspace.windowWidth = std::numeric_limits<float>::infinity();
  auto saved = save_preferences(prefs);
  ASSERT_FALSE(saved);
  EXPECT_EQ(read_text(*prefs.path), "{\"old\": true}");

  prefs.workspace.windowWidth = 1180;
  prefs.path = folder / "a-file" / "user_prefs.json";
  write_text(folder / "a-file", "not a folder");
  EXPECT_FALSE(save_preferences(prefs));
}

TEST(PreferencesStore, PromotionChoices) {
  UserPrefs prefs;
  EXPECT_EQ(promotion_default_of(prefs, "text", "r", "p"), PromotionChoice::none);
  EXPECT_FALSE(set_promotion_default(prefs, "text", "r", "p", false, true));
  EXPECT_EQ(promotion_default_of(prefs, "text", "r", "p"), PromotionChoice::lowered);
  // A choice equal to the registry default clears any stored choice.
  EXPECT_TRUE(set_promotion_default(prefs, "text", "r", "p", true, true));
  EXPECT_EQ(promotion_default_of(prefs, "text", "r", "p"), PromotionChoice::none);
  (void)set_promotion_default(prefs, "text", "r", "p", false, true);
  EXPECT_TRUE(toggle_promoted_default(prefs, "text", "r", "p"));
  EXPECT_EQ(promotion_default_of(prefs, "text", "r", "p"), PromotionChoice::promoted);
  EXPECT_EQ(prefs.lowered.size(), 1u);
  EXPECT_FALSE(toggle_promoted_default(prefs, "text", "r", "p"));
}
