#include <gtest/gtest.h>

#include "fonts/font_file_reading.hpp"
#include "fonts/font_fixtures.hpp"
#include "lt/app/fonts/font_catalogue.hpp"
#include "lt/app/fonts/font_lookup.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

ResourceFinder finder_in(const fs::path& root) {
  return [root](std::string_view relative) -> std::optional<fs::path> {
    const fs::path p = root / fs::path(relative);
    if (fs::exists(p)) return p;
    return std::nullopt;
  };
}

TEST(FontCatalogue, IsFontFileByExtensionOrMagic) {
  TempFolder dir;
  testing::write_bytes(dir.path() / "noext", "OTTO....");
  testing::write_bytes(dir.path() / "other", "GIF8....");
  EXPECT_TRUE(is_font_file("/nowhere/Big.TTF"));  // not opened
  EXPECT_TRUE(is_font_file("/nowhere/set.otc"));
  EXPECT_FALSE(is_font_file("/nowhere/old.fon"));
  EXPECT_FALSE(is_font_file("/nowhere/trailing."));
  EXPECT_TRUE(is_font_file(dir.path() / "noext"));
  EXPECT_FALSE(is_font_file(dir.path() / "other"));
  EXPECT_FALSE(is_font_file(dir.path() / "missing"));
}

TEST(FontCatalogue, ScanRecordsFamiliesStylesAndSkips) {
  TempFolder dir;
  testing::write_bytes(dir.path() / "broken.ttf", "not a font at all");
  std::map<std::string, std::vector<FontFace>> families;
  std::uint64_t scanned = 0, skipped = 0;
  scan_font_files({testing::kDejaVuSans, dir.path() / "broken.ttf", dir.path() / "absent.ttf"}, nullptr, families,
                  scanned, skipped);
  EXPECT_EQ(scanned, 3u);
  EXPECT_EQ(skipped, 2u);
  ASSERT_EQ(families.count("DejaVu Sans"), 1u);
  const FontFace& face = families["DejaVu Sans"].front();
  EXPECT_EQ(face.style, "Book");
  EXPECT_EQ(face.postscript_name, "DejaVuSans");
  EXPECT_EQ(face.path, testing::kDejaVuSans);
  EXPECT_TRUE(face.english_family.empty());  // equals the family
  EXPECT_TRUE(face.axis_values.empty());
}

TEST(FontCatalogue, FilterKeepsOnlyListedFamilies) {
  std::map<std::string, std::vector<FontFace>> families;
  std::uint64_t scanned = 0, skipped = 0;
  const std::set<std::string> other{"some other family"};
  scan_font_files({testing::kDejaVuSans}, &other, families, scanned, skipped);
  EXPECT_TRUE(families.empty());
  EXPECT_EQ(skipped, 0u);  // parsed, just not wanted
  const std::set<std::string> wanted{"dejavu sans"};
  scan_font_files({testing::kDejaVuSans}, &wanted, families, scanned, skipped);
  EXPECT_EQ(families.size(), 1u);
}

TEST(FontCatalogue, CollectionWithBrokenFirstFaceIsNotSkipped) {
  TempFolder dir;
  const fs::path ttc = dir.path() / "pair.ttc";
  testing::write_bytes(ttc, testing::collection_with_broken_first_face(testing::read_bytes(testing::kDejaVuSans)));
  std::map<std::string, std::vector<FontFace>> families;
  std::uint64_t scanned = 0, skipped = 0;
  scan_font_files({ttc}, nullptr, families, scanned, skipped);
  EXPECT_EQ(skipped, 0u);
  ASSERT_EQ(families["DejaVu Sans"].size(), 1u);
  EXPECT_EQ(families["DejaVu Sans"].front().face_index, 1u);
}

TEST(FontCatalogue, CollectionFaceCountIsBoundedByItsHeader) {
  std::string lying(16, '\0');
  lying.replace(0, 4, "ttcf");
  testing::put32(lying, 8, 0xFFFFFFFF);
  EXPECT_EQ(detail::font_file_face_count(lying), 1u);
  EXPECT_EQ(detail::font_file_face_count("ttcf"), 1u);
}

TEST(FontCatalogue, NamedInstancesComeFromTheFvarTable) {
  // Table directory with one fvar table: one axis (wght) and two instances.
  std::string font(28, '\0');
  testing::put32(font, 0, 0x00010000);
  font[5] = 1;  // one table
  font.replace(12, 4, "fvar");
  testing::put32(font, 20, 28);
  std::string fvar(16 + 20 + 2 * 8, '\0');
  fvar[1] = 1;                       // version 1.0
  fvar[5] = 16;                      // axes at 16
  fvar[9] = 1;                       // one axis
  fvar[11] = 20;                     // axis size
  fvar[13] = 2;                      // two instances
  fvar[15] = 8;                      // instance size
  fvar.replace(16, 4, "wght");
  fvar[36 + 1] = static_cast<char>(258);  // name id 258 (low byte 2, high 1)
  fvar[36] = 1;
  testing::put32(fvar, 36 + 4, 700u << 16);
  fvar[44] = 1;
  fvar[45] = 3;                      // name id 259
  testing::put32(fvar, 44 + 4, 300u << 16);
  testing::put32(font, 24, static_cast<std::uint32_t>(fvar.size()));
  font += fvar;
  const auto instances = detail::read_named_instances(font);
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0].subfamily_name_id, 258);
  EXPECT_EQ(instances[0].coordinates[0].first, (std::array<char, 4>{'w', 'g', 'h', 't'}));
  EXPECT_EQ(instances[0].coordinates[0].second, 700.0f);
  EXPECT_EQ(instances[1].coordinates[0].second, 300.0f);
  fvar[11] = 19;  // axis records too small: no instances
  EXPECT_TRUE(detail::read_named_instances(font.substr(0, 28) + fvar).empty());
}

TEST(FontCatalogue, MergeKeepsInstalledSpellingAndInstalledStyles) {
  std::map<std::string, std::vector<FontFace>> installed{
      {"INTER", {FontFace{"INTER", "Regular", "/sys/inter.otf", {}, {}, {}, 0}}}};
  std::map<std::string, std::vector<FontFace>> resources{
      {"Inter", {FontFace{"Inter", "regular", "/res/Inter-Regular.ttf", {}, {}, {}, 0},
                 FontFace{"Inter", "Bold", "/res/Inter-Bold.ttf", {}, {}, {}, 0}}},
      {"JetBrains Mono", {FontFace{"JetBrains Mono", "Regular", "/res/jb.ttf", {}, {}, {}, 0}}}};
  merge_font_families(installed, resources);
  ASSERT_EQ(installed.size(), 2u);
  ASSERT_EQ(installed["INTER"].size(), 2u);
  EXPECT_EQ(installed["INTER"][1].style, "Bold");
  EXPECT_EQ(installed["INTER"][1].family, "Inter");  // a merged face keeps its own family text
  EXPECT_EQ(installed.count("JetBrains Mono"), 1u);
}

TEST(FontCatalogue, ResourceFontsAndDiscovery) {
  const auto find = finder_in(testing::resource_fonts_root());
  const auto files = resource_font_files(find);
  ASSERT_GE(files.size(), 2u) << "resource fonts are staged by the build";
  EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
  EXPECT_TRUE(resource_font_files(finder_in("/nonexistent")).empty());

  const InstalledFonts fonts = query_installed_fonts(find);
  EXPECT_GT(fonts.files_scanned, 0u);
  EXPECT_EQ(fonts.families.count("DejaVu Sans"), 1u);
  EXPECT_EQ(fonts.families.count("JetBrains Mono"), 1u);
  EXPECT_EQ(fonts.families.count("Inter"), 1u);
  for (const auto& [family, faces] : fonts.families) {
    EXPECT_FALSE(faces.empty()) << family;
    EXPECT_FALSE(family.starts_with("."));
  }
}

TEST(FontCatalogue, InstalledFontPathCanonicalises) {
  const auto find = finder_in(testing::resource_fonts_root());
  TempFolder dir;
  const fs::path link = dir.path() / "inter-link.ttf";
  fs::create_symlink(testing::staged_inter(), link);
  EXPECT_TRUE(is_installed_font_path(link, find));
  EXPECT_TRUE(is_installed_font_path(testing::staged_inter(), find));
  EXPECT_FALSE(is_installed_font_path(testing::kDejaVuSans, find));
}

TEST(FontCatalogue, ChooserStartingFolders) {
  TempFolder dir;
  const fs::path given = "/given";
  EXPECT_EQ(chooser_folder_or_project_parent(given, dir.path() / "p.kelverproj"), given);
  EXPECT_EQ(chooser_folder_or_project_parent(std::nullopt, dir.path() / "p.kelverproj"), dir.path());
  EXPECT_EQ(chooser_folder_or_project_parent(std::nullopt, fs::path("/no/such/dir/p.kelverproj")), std::nullopt);
  EXPECT_EQ(chooser_folder_or_last_folder(std::nullopt, dir.path()), dir.path());
  EXPECT_EQ(chooser_folder_or_last_folder(std::nullopt, fs::path("/no/such/dir")), std::nullopt);
  EXPECT_EQ(chooser_folder_or_last_folder(given, std::nullopt), given);
}

}  // namespace
}  // namespace lt::app

namespace lt::app {
namespace {

TEST(FontCatalogueRobustness, DamagedFontFilesAreSkippedNotTrusted) {
  TempFolder dir;
  const std::string whole = testing::read_bytes(testing::kDejaVuSans);
  std::vector<std::filesystem::path> files;
  for (std::size_t cut : {std::size_t{3}, std::size_t{16}, std::size_t{200}, whole.size() / 2}) {
    files.push_back(dir.path() / ("cut" + std::to_string(cut) + ".ttf"));
    testing::write_bytes(files.back(), whole.substr(0, cut));
  }
  std::string forged = "ttcf";
  forged += std::string("\0\1\0\0\xFF\xFF\xFF\xFF", 8) + std::string(64, '\0');
  files.push_back(dir.path() / "forged.ttc");
  testing::write_bytes(files.back(), forged);
  std::map<std::string, std::vector<FontFace>> families;
  std::uint64_t scanned = 0, skipped = 0;
  scan_font_files(files, nullptr, families, scanned, skipped);
  EXPECT_EQ(scanned, files.size());
  EXPECT_GE(skipped, 4u);
  for (const auto& file : files) EXPECT_FALSE(face_covers_text(testing::read_bytes(file), 0, "a"));
}

}  // namespace
}  // namespace lt::app
