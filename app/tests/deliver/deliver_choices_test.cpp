// Choice rows of the Deliver settings, send names, and the proposed name of a new project.
#include "lt/app/deliver/deliver_choices.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "lt/app/launcher/project_names.hpp"

namespace lt::app {
namespace {

TEST(DeliverChoices, CodecRowsNeedVideoAndACallableCodec) {
  const std::vector<std::pair<std::string, std::string>> codecs{{"h264", "H.264"}, {"hevc", "HEVC"}};
  const Json caps = *parse_json(R"({"callable":{"videoCodecs":["hevc"]}})");
  const auto rows = choice_rows(codecs, "hevc", "videoCodec", true, caps);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].enabled);
  EXPECT_TRUE(rows[1].enabled);
  EXPECT_TRUE(rows[1].selected);
  EXPECT_EQ(rows[1].value, Json("hevc"));
  for (const ChoiceRow& row : choice_rows(codecs, "", "videoCodec", false, caps)) EXPECT_FALSE(row.enabled);
  for (const ChoiceRow& row : choice_rows({{"png", "PNG"}}, "png", "stillFormat", false, Json::object())) {
    EXPECT_TRUE(row.enabled);
  }
}

TEST(DeliverChoices, SendNamesTakeTheFirstFreeNumber) {
  EXPECT_EQ(unique_send_name("Comp", {"Comp", "Comp 2", "Comp 4"}), "Comp 3");
  EXPECT_EQ(unique_send_name("Comp", {"Other"}), "Comp");
}

TEST(DeliverChoices, UntitledNamesSkipExistingProjects) {
  const auto folder = std::filesystem::temp_directory_path() / "lt_untitled_names";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Untitled 2.kelverproj") << "{}";
  EXPECT_EQ(untitled_project_name(folder), "Untitled");
  std::ofstream(folder / "Untitled.kelverproj") << "{}";
  EXPECT_EQ(untitled_project_name(folder), "Untitled 3");
  EXPECT_EQ(untitled_project_name(folder / "missing"), "Untitled");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lt::app
