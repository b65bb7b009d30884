#pragma once
// The user's preferences record and its member tree in user_prefs.json.
//
// Reading is lenient: a missing member, or one of the wrong JSON kind, takes its default; numbers are
// clamped to their kept ranges; unknown members are dropped. Writing puts every member every time in a
// fixed order. A record holding a number that is not finite is refused at write time, so no null ever
// stands in for a number in the file.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lt/app/ui_workspace/dock_state.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

enum class InterfaceShape : std::uint8_t { square, sharper, balanced, softer };
enum class UiScale : std::uint8_t { compact, normal, comfortable };  // "default" in the file
enum class UiMotion : std::uint8_t { full, reduced, off };
enum class UiTheme : std::uint8_t { dark, light, system };
enum class NavigatorMode : std::uint8_t { breadcrumb, nodes };

struct UserSettings {
  std::int64_t videoTracks = 1;  // 1..99
  std::int64_t audioTracks = 1;  // 0..99
  std::string textPlaceholder = "Meow Meow";
  bool gestures = true;
  bool vsync = true;
  InterfaceShape interfaceShape = InterfaceShape::balanced;
  UiScale uiScale = UiScale::normal;
  UiMotion uiMotion = UiMotion::full;
  UiTheme uiTheme = UiTheme::dark;
  std::string resolveMethod = "studio";  // "studio", "free" or "manual"
  std::string soundOutput;               // at most 200 characters
  friend bool operator==(const UserSettings&, const UserSettings&) = default;
};

struct WorkspacePrefs {
  float windowWidth = 1180;
  float windowHeight = 720;
  float leftWidth = 280;
  float rightWidth = 306;
  float bottomHeight = 220;
  std::array<bool, 4> shown{true, true, true, true};
  std::array<std::optional<std::array<bool, 3>>, 2> columnRestore{};
  std::uint8_t tall = 0;
  std::array<std::optional<float>, 2> stackHeights{};
  std::array<std::optional<float>, 4> panelHeights{};
  std::array<bool, 5> verticalFolded{};
  std::array<float, 5> verticalRestore{220, 220, 220, 220, 220};
  bool timelineDetail = false;
  bool transferOpen = false;
  std::uint64_t propertiesTab = 0;
  std::uint8_t basementStage = 1;
  bool projectGrid = true;
  float projectZoom = 1;
  std::vector<bool> libraryGrid;
  float libraryZoom = 1;
  Json libraryView = nullptr;  // the library panel's own settings, carried unread
  std::optional<std::array<float, 2>> fontAt;
  std::vector<std::string> fontRecent;
  std::vector<std::string> fontFavorites;
  bool tools = true;
  bool canvasBar = true;
  std::string navigatorSlot = "top";
  float navigatorHeight = 220;
  NavigatorMode navigatorMode = NavigatorMode::breadcrumb;
  bool navigatorVisible = true;
  std::array<std::string, 2> panelOrderLeft{"project", "library"};
  std::array<std::string, 2> panelOrderRight{"layers", "properties"};
  std::optional<dock::State> dockingCore;  // the dock layout; none for the fixed columns
};

// (object kind, parameter row id, parameter name), ordered byte by byte.
using PromotionKey = std::tuple<std::string, std::string, std::string>;

struct UserPrefs {
  UserSettings settings;
  WorkspacePrefs workspace;
  std::optional<std::filesystem::path> path;  // where the record is saved; never written into the file
  std::set<PromotionKey> promoted;
  std::set<PromotionKey> lowered;
  std::map<std::string, Json> tool;
  // Changes wait for this instant before they are written, so a burst of changes costs one write.
  std::optional<std::chrono::steady_clock::time_point> save_due;
};

// `document` is the parsed file, or none when there was no usable file. Never fails.
[[nodiscard]] UserPrefs user_prefs_from_json(const std::optional<Json>& document,
                                             std::optional<std::filesystem::path> path);
// The member tree; refused with one sentence when a workspace number is not finite.
[[nodiscard]] Result<Json> user_prefs_to_json(const UserPrefs& prefs);

[[nodiscard]] WorkspacePrefs read_workspace_prefs(const Json* value);
[[nodiscard]] Result<Json> write_workspace_prefs(const WorkspacePrefs& workspace);

[[nodiscard]] UiMotion parse_ui_motion(std::string_view text);
// The settings as they are kept: track counts clamped, the Resolve method one of its three names,
// the sound output cut to 200 characters.
[[nodiscard]] UserSettings normalise_settings(UserSettings settings);

// Replace one block and schedule the save.
void store_settings_preferences(UserPrefs& prefs, UserSettings settings);
void store_workspace_preferences(UserPrefs& prefs, WorkspacePrefs workspace);

}  // namespace lt::app
