#pragma once
// Menu rows and the commands they carry. Menu builders compare commands to find rows and to tell
// separators apart; whole submenus compare row by row to any depth.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lt::app::menus {

// Numbered 0 to 123 in this order; the numbers are the members' identities.
enum class MenuMember : std::uint8_t {
  OpenRecovered,
  NotYet,
  Unavailable,
  Submenu,
  OpenItem,
  RevealInBin,
  NewBin,
  DuplicateItems,
  CutItems,
  CopyItems,
  PasteItems,
  Separator,
  Undo,
  Redo,
  SelectAll,
  Save,
  NewProject,
  OpenProject,
  SaveAs,
  Group,
  Ungroup,
  RenameItem,
  RenameObject,
  RenamePart,
  RenameOperand,
  PartAction,
  ReleaseCompoundPath,
  OperandAction,
  OperandOperation,
  DeleteItems,
  Transfer,
  Export,
  ConnectAi,
  Preferences,
  Exit,
  Refresh,
  Console,
  About,
  HelpPage,
  CopyVersionInfo,
  LibraryFolder,
  CheckForUpdates,
  Timeline,
  Basement,
  Present,
  NewComposition,
  NewAssetSlot,
  PlaceOnCanvas,
  Favourite,
  CopyObjects,
  PasteObjects,
  CutObjects,
  DuplicateObjects,
  Parent,
  Unparent,
  Mask,
  RemoveMask,
  ConvertToPoints,
  ImportMedia,
  FillAssetSlot,
  ClearAssetSlot,
  BuildProxy,
  RebuildProxy,
  RemoveProxy,
  MergeLines,
  UnmergeLine,
  AddEffect,
  SetTransition,
  RemoveTransition,
  ConnectToStagger,
  DisconnectFromStagger,
  NewStagger,
  ConnectStaggerTo,
  SeparateDimensions,
  UnlinkDimensions,
  LinkDimensions,
  ToggleKeyframeCorner,
  SimplifyKeys,
  EasePreset,
  GroupKeyframes,
  UngroupKeyframes,
  DeleteKeyGroup,
  Link,
  Unlink,
  StageForResolve,
  RefreshFromResolve,
  ApplyScale,
  ClearQueue,
  RemoveFromQueue,
  AddVideoTrack,
  AddAudioTrack,
  DeleteKeyframe,
  Delete,
  RemoveEmptyTracks,
  DeleteTrack,
  ToggleTrackLock,
  ShowKeys,
  ShowClips,
  ToggleClipEnabled,
  Raster,
  Vector,
  Pasteboard,
  Checkerboard,
  PathView,
  Rulers,
  ShowGuides,
  LockGuides,
  SnapToGuides,
  ClearGuides,
  CompositionSettings,
  ItemCompositionSettings,
  TogglePointCorner,
  DeletePoint,
  TogglePanel,
  Focus,
  ResetLayout,
  Loop,
  StepFrames,
  MarkIn,
  MarkOut,
  ClearIn,
  ClearOut,
  ClearBoth,
  TrimToInOut,
};
static_assert(static_cast<int>(MenuMember::Separator) == 11 && static_cast<int>(MenuMember::EasePreset) == 78 &&
              static_cast<int>(MenuMember::TogglePanel) == 113 && static_cast<int>(MenuMember::TrimToInOut) == 123);

struct MenuEntry;

// What a member carries: nothing, a text, a submenu, a one-byte number (EasePreset, TogglePanel) or
// a signed one-byte count (StepFrames). The member decides which; the factories below keep them in
// step.
struct MenuCommand {
  MenuMember member = MenuMember::Separator;
  std::variant<std::monostate, std::string, std::vector<MenuEntry>, std::uint8_t, std::int8_t> payload;

  // Same member and equal payload; submenus row by row, stopping at the first difference.
  friend bool operator==(const MenuCommand& a, const MenuCommand& b);
};

struct MenuEntry {
  std::string label;
  std::string shortcut;  // shown only, such as "Ctrl+G"; empty for none
  MenuCommand command;

  // Label, then shortcut, then command.
  friend bool operator==(const MenuEntry& a, const MenuEntry& b);
};

// The payload kind a member carries.
enum class MenuPayload : std::uint8_t { none, text, submenu, number, count };
[[nodiscard]] MenuPayload menu_payload(MenuMember member);

// Commands with their payloads; each asserts that the member carries that kind.
[[nodiscard]] MenuCommand menu_command(MenuMember member);
[[nodiscard]] MenuCommand text_command(MenuMember member, std::string text);
[[nodiscard]] MenuCommand submenu_command(std::vector<MenuEntry> entries);
[[nodiscard]] MenuCommand number_command(MenuMember member, std::uint8_t number);
[[nodiscard]] MenuCommand step_frames_command(std::int8_t count);

[[nodiscard]] bool menu_commands_equal(const MenuCommand& a, const MenuCommand& b);
[[nodiscard]] bool is_separator(const MenuCommand& command);
// A row's height in an open context menu: 7 px for a separator, 26 px for any other row.
[[nodiscard]] int menu_row_height(const MenuEntry& entry);

}  // namespace lt::app::menus
