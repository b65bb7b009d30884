// The catalogue's life cycle (results, snapshots, restarts) and its exact and resolved lookups.
#include "lt/app/fonts/installed_font_catalogue.hpp"

#include <gtest/gtest.h>

#include "fonts/font_fixtures.hpp"

namespace lt::app {
namespace {

FontFamilies families_of(const std::vector<std::filesystem::path>& files) {
  FontFamilies families;
  std::uint64_t scanned = 0, skipped = 0;
  scan_font_files(files, nullptr, families, scanned, skipped);
  return families;
}

TEST(InstalledFontCatalogue, SnapshotsAndEmptyResultsAreKeptWithoutRescanning) {
  FontCatalogue given(families_of({testing::staged_inter()}));
  EXPECT_TRUE(given.ready());
  EXPECT_TRUE(given.poll_font_discovery());
  given.start_font_discovery();
  EXPECT_EQ(given.generation(), 0u);

  FontCatalogue fed;
  fed.adopt_font_snapshot(given.families(), 7);
  EXPECT_EQ(fed.generation(), 7u);
  fed.start_font_discovery();
  fed.ensure_font_catalogue();
  EXPECT_EQ(fed.generation(), 7u);

  // an empty result is a result: asking again neither waits nor discovers
  FontCatalogue empty;
  empty.adopt_font_snapshot({}, 3);
  EXPECT_FALSE(empty.ready());
  EXPECT_TRUE(empty.poll_font_discovery());
  empty.ensure_font_catalogue();
  EXPECT_EQ(empty.generation(), 3u);
  EXPECT_FALSE(empty.resolve_font_face("Inter", "Regular", "abc"));
}

TEST(InstalledFontCatalogue, RestartRaisesTheGenerationAtTheRestartAndAtTheResult) {
  FontCatalogue fonts(families_of({testing::staged_inter()}));
  ASSERT_TRUE(fonts.resolve_font_face("Inter", "Regular", "abc"));
  fonts.restart_font_discovery();
  EXPECT_EQ(fonts.generation(), 1u);
  EXPECT_FALSE(fonts.ready());
  fonts.ensure_font_catalogue();
  EXPECT_EQ(fonts.generation(), 2u);
  EXPECT_TRUE(fonts.has_result());
}

TEST(InstalledFontCatalogue, ExactLookupsNeverSubstitute) {
  FontCatalogue fonts(families_of({testing::staged_inter(), testing::kDejaVuSans}));
  const auto exact = fonts.load_exact_font_face("inter", "regular");
  ASSERT_TRUE(exact);
  EXPECT_TRUE(exact->style_matched);
  EXPECT_EQ(exact->family, "Inter");
  EXPECT_FALSE(fonts.load_exact_font_face("Inter", "Black"));
  EXPECT_FALSE(fonts.load_exact_font_face("Inter", ""));
  const auto resolved = fonts.resolve_font_face("Inter", "Black", "abc");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->style, "Regular");
  EXPECT_FALSE(resolved->style_matched);
  // two lookups of one face share its file bytes
  EXPECT_EQ(fonts.resolve_font_face("Inter", "Black", "abc")->data, resolved->data);
  EXPECT_FALSE(fonts.is_resource_font_face("DejaVu Sans", "Book"));
  EXPECT_FALSE(fonts.is_resource_font_face("Nobody", "Regular"));
}

}  // namespace
}  // namespace lt::app
