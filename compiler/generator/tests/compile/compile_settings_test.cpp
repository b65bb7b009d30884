#include "lt/fusion/compile_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lt::fusion {
namespace {

TEST(FusionSettings, DefaultsAndMembersOfTheWrongKind) {
  const auto defaults = read_fusion_settings(Json::object());
  EXPECT_EQ(defaults.clip_duration, 90);
  EXPECT_EQ(defaults.frame_width, 1920);
  EXPECT_EQ(defaults.frame_height, 1080);
  EXPECT_EQ(defaults.trim_start, 0);
  EXPECT_FALSE(defaults.has_target);
  EXPECT_FALSE(defaults.color_science);
  const auto read = read_fusion_settings(Json::parse(
      R"({"frame_width":1280.0,"frame_height":-5,"clip_duration":"12","trim_start":18446744073709551615,
          "target_width":3840,"color_science":7,"colour_target":"display709"})"));
  EXPECT_EQ(read.frame_width, 1920);
  EXPECT_EQ(read.frame_height, -5);
  EXPECT_EQ(read.clip_duration, 90);
  EXPECT_EQ(read.trim_start, 0);
  EXPECT_FALSE(read.has_target);
  EXPECT_FALSE(read.color_science);
  EXPECT_EQ(read.colour_target, "display709");
  const auto target = read_fusion_settings(Json::parse(R"({"target_width":3840,"target_height":2160})"));
  EXPECT_TRUE(target.has_target);
  EXPECT_EQ(target.target_height, 2160);
}

TEST(FusionSettings, ColourManagedScienceKeptOnlyOnRec709Timelines) {
  const struct {
    const char* payload;
    bool kept;
  } cases[] = {
      {R"({"color_science":"davinciYRGB","color_space_timeline":"DaVinci WG"})", true},
      {R"({"color_science":"davinciYRGBColorManagedv2"})", true},
      {R"({"color_science":"davinciYRGBColorManagedv2","color_space_timeline":""})", true},
      {R"({"color_science":"davinciYRGBColorManagedv2","color_space_timeline":"Rec.709 Gamma 2.4"})", true},
      {R"({"color_science":"davinciYRGBColorManagedv2","color_space_timeline":"BT.709"})", true},
      {R"({"color_science":"davinciYRGBColorManagedv2","color_space_timeline":"DaVinci WG/Intermediate"})", false},
      {R"({"color_science":"ACEScct","color_space_timeline":"ACES AP1"})", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_fusion_settings(Json::parse(c.payload)).color_science.has_value(), c.kept) << c.payload;
}

TEST(FusionFile, OnlyBareLineFeedsGainACarriageReturn) {
  EXPECT_EQ(crlf_line_ends("a\nb\n"), "a\r\nb\r\n");
  EXPECT_EQ(crlf_line_ends("a\r\nb\rc\n"), "a\r\nb\rc\r\n");
  EXPECT_EQ(crlf_line_ends("\n"), "\r\n");
  const auto folder = std::filesystem::temp_directory_path() / "lt_fusion_file_test" / "new folder";
  std::filesystem::remove_all(folder.parent_path());
  ASSERT_TRUE(write_fusion_file(folder / "comp.setting", "{\n}\n").has_value());
  std::ifstream in(folder / "comp.setting", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "{\r\n}\r\n");
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace lt::fusion
