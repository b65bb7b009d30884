#include "lt/fusion/loader_tool.hpp"

#include <gtest/gtest.h>

#include "lua_check.hpp"
#include "stand_in_emitters.hpp"

namespace lt::fusion {
namespace {

TEST(LoaderTool, FormatFromTheFileNamesOwnExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"clip.MOV", "QuickTimeMovies"},
      {"a/b.tiff", "TiffFormat"},
      {"C:\\shots.v2\\clip", ""},
      {"/media/take.2/plate", ""},
      {"frame.", ""},
      {"noext", ""},
      {"x.png", "PNGFormat"},
      {"x.webm", ""},
  };
  for (const auto& [path, format] : cases) EXPECT_EQ(pick_loader_format(path), format) << path;
}

TEST(LoaderTool, EscapedFileNameAndGamutOnManagedProjects) {
  EXPECT_FALSE(write_loader_tool(nullptr, "L", "G", std::nullopt));
  const Json empty = Json::parse(R"({"path":""})");
  EXPECT_FALSE(write_loader_tool(&empty, "L", "G", std::nullopt));
  const Json media = Json::parse(R"({"path":"C:\\clips\\say \"hi\".mp4"})");
  const auto plain = write_loader_tool(&media, "L", "G", "davinciYRGB");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->output, "L");
  EXPECT_NE(
      plain->text.find(
          "\t\t\t\t\tFilename = \"C:\\\\clips\\\\say \\\"hi\\\".mp4\",\n\t\t\t\t\tFormatID = \"QuickTimeMovies\","),
      std::string::npos);
  const auto managed = write_loader_tool(&media, "L", "G", "davinciYRGBColorManagedv2");
  EXPECT_EQ(managed->output, "G");
  EXPECT_NE(managed->text.find("\t\tG = GamutConvert {"), std::string::npos);
  testing::expect_lua_chunk("{\n" + managed->text + "}");
}

TEST(LoaderTool, MediaObjectsWithoutAFileFallBackToText) {
  FusionWarnings warnings;
  const testing::StandInSources emitters;
  const auto scene = build_fusion_scene(
      Json::parse(R"([{"kind":"media","_gate_start":0,"media":{"path":"a.png"}},{"kind":"media","_gate_start":0}])"),
      {}, "", SceneContext{emitters, warnings});
  ASSERT_TRUE(scene.has_value());
  EXPECT_NE(scene->text.find("\t\tObj1Loader = Loader {"), std::string::npos);
  EXPECT_NE(scene->text.find("\t\tObj2Text = Background {"), std::string::npos);
}

}  // namespace
}  // namespace lt::fusion
