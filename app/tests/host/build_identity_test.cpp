#include "lt/app/host/build_identity.hpp"

#include <gtest/gtest.h>

using namespace lt::app;

TEST(BuildIdentity, ThisBuildsVersionRecord) {
  const lt::Json info = app_version_info();
  EXPECT_EQ(lt::compact_json_text(lt::member_names(info)),
            R"(["version","displayVersion","releaseBase","stage","packageRevision","macBundleVersion",)"
            R"("macShortVersion","windowsPackageVersion","commit","sourceDirty","optimized","verification"])");
  EXPECT_EQ(info["version"], "0.2.1");
  EXPECT_EQ(info["displayVersion"], "0.2.1");
  EXPECT_EQ(info["packageRevision"], 1157);
  EXPECT_EQ(info["macBundleVersion"], "1157");
  EXPECT_EQ(info["windowsPackageVersion"], "0.2.1.1157");
  EXPECT_EQ(info["commit"].get<std::string>().size(), 40u);
  EXPECT_EQ(build_info_text().find(" (package"), std::string::npos);
}

TEST(BuildIdentity, DevVersionsAndReviewTags) {
  BuildConstants build = build_constants();
  build.version = "1.4.0-dev.7";
  build.commit = "0123456789abcdef0123456789abcdef01234567";
  EXPECT_EQ(display_version_of(build.version), "1.4.0.7");
  EXPECT_EQ(release_base_of(build.version), "1.4.0");
  EXPECT_EQ(app_version_info_of(build)["macShortVersion"], "1.4.0");
  EXPECT_EQ(build_info_text_of(build),
            "Lumatrope\nVersion: 1.4.0.7 (package 1.4.0-dev.7)\nStage: Alpha\nRevision: 1157\nCommit: 0123456789ab\n"
            "OS: linux\nArchitecture: x86_64\n");

  EXPECT_EQ(review_tag_of("review:motion"), "motion");
  EXPECT_EQ(review_tag_of("review:"), "");
  EXPECT_EQ(review_tag_of("review"), std::nullopt);
  EXPECT_EQ(review_tag_of("Review:x"), std::nullopt);
  EXPECT_EQ(review_tag_of(std::nullopt), std::nullopt);

  build.version = "0.2.1";
  EXPECT_EQ(window_title_text_of(build, std::string("motion")), "Lumatrope 0.2.1 Alpha \u00b7 Review motion \u00b7 0123456");
  EXPECT_EQ(window_title_text_of(build, std::nullopt), "Lumatrope 0.2.1 Alpha \u00b7 0123456");
  EXPECT_EQ(version_badge_text_of(build, std::string("motion")), "0.2.1 Alpha \u00b7 REVIEW MOTION");
  EXPECT_EQ(version_badge_text_of(build, std::nullopt), "0.2.1 Alpha");
}
