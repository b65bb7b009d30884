// Choice rows of the Deliver settings, send names, and the proposed name of a new project.
#include "lt/app/deliver/deliver_choices.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "lt/app/launcher/project_names.hpp"

namespace lt::app {
namespace {

TEST(DeliverChoices, CodecRowsNeedVideoAndACallableCodec) {
  const Json caps = *parse_json(R"({"callable":{"videoCodecs":["hevc"]}})");
  const auto rows = choice_rows(kVideoCodecChoices, "hevc", "videoCodec", true, caps);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[0].enabled);
  EXPECT_TRUE(rows[1].enabled);
  EXPECT_TRUE(rows[1].selected);
  EXPECT_EQ(rows[1].value, Json("hevc"));
  EXPECT_EQ(rows[3].label, "ProRes 4444");
  EXPECT_FALSE(rows[3].enabled);
  for (const ChoiceRow& row : choice_rows(kVideoCodecChoices, "", "videoCodec", false, caps)) EXPECT_FALSE(row.enabled);
  for (const ChoiceRow& row : choice_rows(kStillFormatChoices, "png", "stillFormat", false, Json::object())) {
    EXPECT_TRUE(row.enabled);
    EXPECT_EQ(row.selected, row.value == "png");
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
