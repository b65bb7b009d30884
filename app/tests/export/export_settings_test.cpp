// The export settings: one checked routine for every key, objects applied all or nothing with format
// first, and the JSON form read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lt/app/export/export_settings.hpp"

namespace lt::app {
namespace {

struct SetCase {
  const char* key;
  const char* value;  // JSON
  const char* stored;  // the key's member in the JSON form after, or nullptr for a refusal
  const char* refusal;
};

TEST(ExportSettings, EachKeyIsCheckedAndStoredInItsAcceptedForm) {
  const SetCase cases[] = {
      {"gifFps", "14.6", "15", nullptr},
      {"gifFps", "-3", nullptr, "gifFps is one of 30, 15, 12, 10, not 0"},
      {"gifFps", "24", nullptr, "gifFps is one of 30, 15, 12, 10, not 24"},
      {"gifFps", "\"15\"", nullptr, "gifFps takes a number"},
      {"stillType", "\"JPG\"", "\"jpeg\"", nullptr},
      {"sequenceType", "\"jpeg\"", nullptr, "sequenceType is one of png, tiff, exr, dpx, not jpeg"},
      {"format", "3", nullptr, "format is one of still, sequence, gif, video, audio, not 3"},
      {"format", "\"mov\"", nullptr, "format is one of still, sequence, gif, video, audio, not \"mov\""},
      {"format", "\"GIF\"", "\"gif\"", nullptr},
      {"range", "\"In-Out\"", "\"in-out\"", nullptr},
      {"collision", "\"REPLACE EXISTING FILES\"", "\"replace\"", nullptr},
      {"collision", "\"create numbered version\"", "\"numbered\"", nullptr},
      {"collision", "\"overwrite\"", nullptr, "collision is one of numbered, ask, replace, not overwrite"},
      {"collision", "1", nullptr, "collision takes text"},
      {"digits", "0", "1", nullptr},
      {"digits", "12", "9", nullptr},
      {"jpegQuality", "0", "1", nullptr},
      {"quality", "250", "100", nullptr},
      {"quality", "true", nullptr, "quality takes a number"},
      {"startAt", "-7.5", "-8", nullptr},
      {"startAt", "1e300", "9223372036854775807", nullptr},
      {"supersampling", "4", "4", nullptr},
      {"supersampling", "5", nullptr, "supersampling must be an integer from 0 (auto) to 4"},
      {"supersampling", "2.0", nullptr, "supersampling must be an integer from 0 (auto) to 4"},
      {"supersampling", "\"2\"", nullptr, "supersampling must be an integer from 0 (auto) to 4"},
      {"supersampling", "-1", nullptr, "supersampling must be an integer from 0 (auto) to 4"},
      {"depth", "24", nullptr, "depth takes text"},
      {"depth", "\"32F\"", "\"32f\"", nullptr},
      {"sound", "1", nullptr, "sound takes true or false"},
      {"dir", "\"   \"", "\"\"", nullptr},
      {"dir", "5", nullptr, "dir takes text"},
      {"name", "\" \\u2003Shot 1\\u00a0 \"", "\"Shot 1\"", nullptr},
      {"fps", "30", nullptr, "export has no setting called fps"},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    ExportSettings settings = default_export_settings();
    const ExportSettings before = settings;
    auto applied = apply_export_setting(settings, c.key, Json::parse(c.value));
    if (c.refusal != nullptr) {
      ASSERT_FALSE(applied);
      EXPECT_EQ(applied.error(), c.refusal);
      EXPECT_EQ(settings, before);
    } else {
      ASSERT_TRUE(applied) << applied.error();
      EXPECT_TRUE(strict_equal(export_settings_to_json(settings)[c.key], Json::parse(c.stored)));
    }
  }
}

TEST(ExportSettings, DirMustNameAnExistingFolder) {
  const auto folder = std::filesystem::temp_directory_path() / ("export_dir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "plain.txt";
  { std::ofstream(file) << "x"; }
  ExportSettings settings;
  ASSERT_TRUE(apply_export_setting(settings, "dir", "  " + folder.string() + " "));
  EXPECT_EQ(settings.dir, folder.string());
  auto refused = apply_export_setting(settings, "dir", file.string());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), file.string() + " is not a folder");
  EXPECT_EQ(settings.dir, folder.string());
  std::filesystem::remove_all(folder);
}

TEST(ExportSettings, ObjectsApplyFormatFirstAndAllOrNothing) {
  ExportSettings settings;
  auto applied = apply_export_settings(settings, Json::parse(R"({"range":"comp","format":"still"})"));
  ASSERT_TRUE(applied) << applied.error();
  EXPECT_EQ(*applied, (std::vector<std::string>{"format", "range"}));
  EXPECT_EQ(settings.format, ExportFormat::still);
  EXPECT_EQ(settings.range, ExportRange::comp);

  // Still moves the range to playhead; any other format moves playhead back to comp.
  ASSERT_TRUE(apply_export_setting(settings, "format", "still"));
  EXPECT_EQ(settings.range, ExportRange::playhead);
  ASSERT_TRUE(apply_export_setting(settings, "format", "video"));
  EXPECT_EQ(settings.range, ExportRange::comp);

  const ExportSettings before = settings;
  auto refused = apply_export_settings(settings, Json::parse(R"({"format":"gif","gifFps":24})"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "gifFps is one of 30, 15, 12, 10, not 24");
  EXPECT_EQ(settings, before);

  auto empty = apply_export_settings(settings, Json::object());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(ExportSettings, TheJsonFormHasEveryKeyInOrderAndReadsBack) {
  ExportSettings settings;
  ASSERT_TRUE(apply_export_settings(settings, Json::parse(
      R"({"format":"audio","startAt":-12,"name":"Mix","audioCodec":"opus","collision":"numbered","depth":"16"})")));
  const Json form = export_settings_to_json(settings);
  ASSERT_EQ(form.size(), 28u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : form.items()) keys.push_back(key);
  EXPECT_EQ(keys.front(), "format");
  EXPECT_EQ(keys[13], "quality");
  EXPECT_EQ(keys.back(), "collision");
  EXPECT_TRUE(strict_equal(form["startAt"], Json(-12)));
  auto back = export_settings_from_recorded(form);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, settings);

  auto not_object = export_settings_from_recorded(Json::array());
  ASSERT_FALSE(not_object);
  EXPECT_EQ(not_object.error(), "recorded export settings are not an object");
  auto bad_member = export_settings_from_recorded(Json::parse(R"({"scale":30})"));
  ASSERT_FALSE(bad_member);
  EXPECT_EQ(bad_member.error(), "scale is one of 100, 50, 25, not 30");
}

TEST(ExportSettings, FileExtensionsFollowTheFormat) {
  ExportSettings s;
  const std::pair<Json, std::string> cases[] = {
      {Json{{"format", "still"}, {"stillType", "jpeg"}}, "jpg"},
      {Json{{"format", "still"}, {"stillType", "tiff"}}, "tif"},
      {Json{{"format", "sequence"}, {"sequenceType", "dpx"}}, "dpx"},
      {Json{{"format", "gif"}}, "gif"},
      {Json{{"format", "video"}, {"container", "mkv"}}, "mkv"},
      {Json{{"format", "audio"}, {"audioCodec", "opus"}}, "opus"},
  };
  for (const auto& [object, extension] : cases) {
    ASSERT_TRUE(apply_export_settings(s, object));
    EXPECT_EQ(export_file_extension(s), extension) << object.dump();
  }
}

}  // namespace
}  // namespace lt::app
