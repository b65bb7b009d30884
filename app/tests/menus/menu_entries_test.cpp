#include "lt/app/menus/menu_entries.hpp"

#include <gtest/gtest.h>

#include "lt/app/dialogs/file_dialog_purpose.hpp"
#include "lt/app/ui_canvas/canvas_tools.hpp"

namespace lt::app::menus {
namespace {

MenuEntry row(std::string label, std::string shortcut, MenuCommand command) {
  return {std::move(label), std::move(shortcut), std::move(command)};
}

TEST(MenuEntries, EqualityByMemberPayloadAndRow) {
  const MenuEntry save = row("Save", "Ctrl+S", menu_command(MenuMember::Save));
  EXPECT_EQ(save, row("Save", "Ctrl+S", menu_command(MenuMember::Save)));
  EXPECT_FALSE(save == row("Save", "Ctrl+Shift+S", menu_command(MenuMember::Save)));
  EXPECT_FALSE(text_command(MenuMember::HelpPage, "a") == text_command(MenuMember::HelpPage, "b"));
  EXPECT_FALSE(text_command(MenuMember::HelpPage, "a") == text_command(MenuMember::AddEffect, "a"));
  EXPECT_FALSE(number_command(MenuMember::EasePreset, 1) == number_command(MenuMember::TogglePanel, 1));
  EXPECT_EQ(step_frames_command(-1), step_frames_command(-1));
  EXPECT_EQ(submenu_command({}), submenu_command({}));

  auto nested = [](MenuMember last) {
    return submenu_command({row("Ease", "",
                                submenu_command({row("Linear", "", number_command(MenuMember::EasePreset, 0)),
                                                 row("Last", "", menu_command(last))}))});
  };
  EXPECT_TRUE(menu_commands_equal(nested(MenuMember::Undo), nested(MenuMember::Undo)));
  EXPECT_FALSE(menu_commands_equal(nested(MenuMember::Undo), nested(MenuMember::Redo)));

  for (int m = 0; m <= static_cast<int>(MenuMember::TrimToInOut); ++m) {
    const auto member = static_cast<MenuMember>(m);
    if (menu_payload(member) != MenuPayload::none) continue;
    EXPECT_EQ(is_separator(menu_command(member)), member == MenuMember::Separator) << m;
  }
  EXPECT_EQ(menu_row_height(row("", "", menu_command(MenuMember::Separator))), 7);
  EXPECT_EQ(menu_row_height(save), 26);
}

TEST(EnumerationNames, IndexAndTextAgree) {
  EXPECT_EQ(canvas::enum_name(canvas::Tool{13}), "Add");
  EXPECT_EQ(canvas::enum_name(canvas::Tool::AddAdjustment), "AddAdjustment");
  EXPECT_EQ(canvas::enum_name(canvas::PivotMode::BoxCentre), "BoxCentre");
  EXPECT_EQ(canvas::enum_name(canvas::CombineOperation::SubtractFront), "SubtractFront");
  EXPECT_EQ(canvas::enum_name(canvas::MarqueeMode::Enclose), "Enclose");
  EXPECT_EQ(canvas::enum_name(canvas::PointOperation::Unlink), "Unlink");
  EXPECT_EQ(dialogs::enum_name(dialogs::FileDialogPurpose{7}), "NewProjectLocation");
  EXPECT_EQ(canvas::read_tool(Json("Pen")), canvas::Tool::Pen);
  EXPECT_EQ(canvas::read_tool(Json::parse(R"({"Pen": null})")), canvas::Tool::Pen);
  EXPECT_EQ(canvas::read_tool(Json::parse(R"({"Pen": true})")).error(), "invalid type: boolean `true`, expected unit");
  EXPECT_EQ(canvas::read_tool(Json::parse(R"({"Pen": null, "Pan": null})")).error(),
            "invalid value: map, expected map with a single key");
  EXPECT_EQ(canvas::read_tool(Json("pen")).error().substr(0, 31), "unknown variant `pen`, expected");
}

}  // namespace
}  // namespace lt::app::menus
