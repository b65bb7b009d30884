#include "lt/fusion/media_tools.hpp"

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

namespace lt::fusion {
namespace {

TEST(MediaInTool, ClipTimesRetimeAndFallbacks) {
  const Json video = Json::parse(R"({"media":{"media_id":"id\"1","source_in":10,"source_out":40}})");
  const auto plain = write_media_in_tool(video, "Obj1", 90);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->output, "Obj1MediaIn");
  EXPECT_EQ(plain->text,
            "\t\tObj1MediaIn = MediaIn {\n\t\t\tInputs = {\n\t\t\t\tGlobalOut = Input { Value = 89, },\n"
            "\t\t\t\tMediaSource = Input { Value = FuID { \"MediaPool\" }, },\n\t\t\t\tMediaID = Input { Value = "
            "\"id\\\"1\", },\n"
            "\t\t\t\tClipTimeStart = Input { Value = 10, },\n\t\t\t\tClipTimeEnd = Input { Value = 40, "
            "},\n\t\t\t},\n\t\t},\n");
  Json retimed = video;
  retimed["retime"] = Json::parse(R"({"curve":[{"frame":0,"value":10},{"frame":12.9,"value":40}]})");
  const auto stretched = write_media_in_tool(retimed, "Obj1", 90);
  EXPECT_EQ(stretched->output, "Obj1TimeStretch");
  EXPECT_NE(stretched->text.find("SourceOp = \"Obj1SourceTimeSpline\""), std::string::npos);
  EXPECT_NE(stretched->text.find("\t\t\t\t[0] = { 10 },\n\t\t\t\t[12] = { 40 }\n"), std::string::npos);
  EXPECT_NE(write_media_in_tool(retimed, "Obj1", 20)->text.find("GlobalOut = Input { Value = 30, },"),
            std::string::npos);
  testing::expect_lua_chunk("{\n" + stretched->text + "}");
  retimed["retime"]["curve"].erase(1);
  EXPECT_EQ(write_media_in_tool(retimed, "Obj1", 90)->output, "Obj1MediaIn");
  EXPECT_FALSE(write_media_in_tool(Json::parse(R"({"media":{"media_id":""}})"), "Obj1", 90));
  EXPECT_FALSE(write_media_in_tool(Json::parse(R"({"media":null})"), "Obj1", 90));
}

}  // namespace
}  // namespace lt::fusion
