#include "lt/app/menus/menu_entries.hpp"

#include <cassert>

namespace lt::app::menus {

bool operator==(const MenuCommand& a, const MenuCommand& b) { return a.member == b.member && a.payload == b.payload; }

bool operator==(const MenuEntry& a, const MenuEntry& b) {
  return a.label == b.label && a.shortcut == b.shortcut && a.command == b.command;
}

MenuPayload menu_payload(MenuMember member) {
  using enum MenuMember;
  switch (member) {
    case Unavailable:
    case PartAction:
    case OperandAction:
    case OperandOperation:
    case HelpPage:
    case AddEffect:
    case SetTransition:
    case ConnectStaggerTo:
      return MenuPayload::text;
    case Submenu:
      return MenuPayload::submenu;
    case EasePreset:
    case TogglePanel:
      return MenuPayload::number;
    case StepFrames:
      return MenuPayload::count;
    default:
      return MenuPayload::none;
  }
}

MenuCommand menu_command(MenuMember member) {
  assert(menu_payload(member) == MenuPayload::none && "this member carries a payload");
  return {member, std::monostate{}};
}

MenuCommand text_command(MenuMember member, std::string text) {
  assert(menu_payload(member) == MenuPayload::text && "this member carries no text");
  return {member, std::move(text)};
}

MenuCommand submenu_command(std::vector<MenuEntry> entries) { return {MenuMember::Submenu, std::move(entries)}; }

MenuCommand number_command(MenuMember member, std::uint8_t number) {
  assert(menu_payload(member) == MenuPayload::number && "this member carries no number");
  return {member, number};
}

MenuCommand step_frames_command(std::int8_t count) { return {MenuMember::StepFrames, count}; }

bool menu_commands_equal(const MenuCommand& a, const MenuCommand& b) { return a == b; }

bool is_separator(const MenuCommand& command) { return command == menu_command(MenuMember::Separator); }

int menu_row_height(const MenuEntry& entry) { return is_separator(entry.command) ? 7 : 26; }

}  // namespace lt::app::menus
