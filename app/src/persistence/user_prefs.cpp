#include "lt/app/persistence/user_prefs.hpp"

#include <algorithm>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/persistence/preferences_store.hpp"
#include "lt/app/ui_workspace/dock_layout_checks.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kShapeNames[] = {"square", "sharper", "balanced", "softer"};
constexpr std::string_view kScaleNames[] = {"compact", "default", "comfortable"};
constexpr std::string_view kMotionNames[] = {"full", "reduced", "off"};
constexpr std::string_view kThemeNames[] = {"dark", "light", "system"};
constexpr std::string_view kResolveMethods[] = {"studio", "free", "manual"};
constexpr size_t kSoundOutputCharacters = 200;

// A JSON integer that fits a signed 64-bit value; fractions, exponents and texts are not integers.
std::optional<std::int64_t> read_integer(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::uint64_t> read_unsigned(const Json* value) {
  const auto number = read_integer(value);
  if (!number || *number < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*number);
}

// Any JSON number as the nearest 32-bit float; beyond the float range it becomes an infinity, which
// every clamp below turns into an end of its range.
std::optional<float> read_float(const Json* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  if (number > static_cast<double>(std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
  if (number < -static_cast<double>(std::numeric_limits<float>::max())) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(number);
}

bool read_bool(const Json* value, bool fallback) {
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string read_text(const Json* value, std::string fallback) {
  return value && value->is_string() ? value->get<std::string>() : std::move(fallback);
}

float clamped(std::optional<float> value, float fallback, float low, float high) {
  return value ? std::clamp(*value, low, high) : fallback;
}

// A column width: beyond the float range it is the default, not an end of the range.
float column_width(const Json* value, float fallback) {
  const auto number = read_float(value);
  if (!number) return fallback;
  if (std::isinf(*number)) return 280;
  return std::clamp(*number, 280.0F, 520.0F);
}

template <class Enum, size_t N>
Enum read_name(const Json* value, const std::string_view (&names)[N], Enum fallback) {
  if (value == nullptr || !value->is_string()) return fallback;
  const auto text = value->get<std::string>();
  for (size_t k = 0; k < N; ++k) {
    if (names[k] == text) return static_cast<Enum>(k);
  }
  return fallback;
}

template <class Enum, size_t N>
std::string_view name_of(Enum value, const std::string_view (&names)[N]) {
  return names[static_cast<size_t>(value)];
}

std::string first_characters(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t seen = 0; seen < count && i < text.size(); ++seen) (void)next_code_point(text, i);
  return std::string(text.substr(0, i));
}

std::set<PromotionKey> read_promotion_keys(const Json* value) {
  std::set<PromotionKey> keys;
  if (value == nullptr || !value->is_array()) return keys;
  for (const Json& element : *value) {
    if (!element.is_array() || element.size() < 3) continue;
    if (!element[0].is_string() || !element[1].is_string() || !element[2].is_string()) continue;
    keys.emplace(element[0].get<std::string>(), element[1].get<std::string>(), element[2].get<std::string>());
  }
  return keys;
}

Json write_promotion_keys(const std::set<PromotionKey>& keys) {
  Json list = Json::array();
  for (const auto& [kind, row, param] : keys) list.push_back(Json::array({kind, row, param}));
  return list;
}

UserSettings read_settings(const Json* block) {
  UserSettings settings;
  if (block == nullptr || !block->is_object()) return settings;
  const auto at = [&](std::string_view name) { return find_member(*block, name); };
  if (auto n = read_integer(at("videoTracks"))) settings.videoTracks = *n;
  if (auto n = read_integer(at("audioTracks"))) settings.audioTracks = *n;
  settings.textPlaceholder = read_text(at("textPlaceholder"), settings.textPlaceholder);
  settings.gestures = read_bool(at("gestures"), true);
  settings.vsync = read_bool(at("vsync"), true);
  settings.interfaceShape = read_name(at("interfaceShape"), kShapeNames, InterfaceShape::balanced);
  settings.uiScale = read_name(at("uiScale"), kScaleNames, UiScale::normal);
  settings.uiMotion = read_name(at("uiMotion"), kMotionNames, UiMotion::full);
  settings.uiTheme = read_name(at("uiTheme"), kThemeNames, UiTheme::dark);
  settings.resolveMethod = read_text(at("resolveMethod"), "studio");
  settings.soundOutput = read_text(at("soundOutput"), "");
  return normalise_settings(std::move(settings));
}

Json write_settings(const UserSettings& settings) {
  Json block = Json::object();
  block["videoTracks"] = settings.videoTracks;
  block["audioTracks"] = settings.audioTracks;
  block["textPlaceholder"] = settings.textPlaceholder;
  block["gestures"] = settings.gestures;
  block["vsync"] = settings.vsync;
  block["interfaceShape"] = name_of(settings.interfaceShape, kShapeNames);
  block["uiScale"] = name_of(settings.uiScale, kScaleNames);
  block["uiMotion"] = name_of(settings.uiMotion, kMotionNames);
  block["uiTheme"] = name_of(settings.uiTheme, kThemeNames);
  block["resolveMethod"] = settings.resolveMethod;
  block["soundOutput"] = settings.soundOutput;
  return block;
}

}  // namespace

UiMotion parse_ui_motion(std::string_view text) {
  if (text == "reduced") return UiMotion::reduced;
  if (text == "off") return UiMotion::off;
  return UiMotion::full;
}

UserSettings normalise_settings(UserSettings settings) {
  settings.videoTracks = std::clamp<std::int64_t>(settings.videoTracks, 1, 99);
  settings.audioTracks = std::clamp<std::int64_t>(settings.audioTracks, 0, 99);
  if (std::find(std::begin(kResolveMethods), std::end(kResolveMethods), settings.resolveMethod) ==
      std::end(kResolveMethods)) {
    settings.resolveMethod = "studio";
  }
  settings.soundOutput = first_characters(settings.soundOutput, kSoundOutputCharacters);
  return settings;
}

WorkspacePrefs read_workspace_prefs(const Json* value) {
  WorkspacePrefs w;
  if (value == nullptr || !value->is_object()) return w;
  const auto at = [&](std::string_view name) { return find_member(*value, name); };
  const auto array_at = [&](std::string_view name) -> const Json* {
    const Json* found = at(name);
    return found && found->is_array() ? found : nullptr;
  };

  w.windowWidth = clamped(read_float(at("windowWidth")), w.windowWidth, 800, 7680);
  w.windowHeight = clamped(read_float(at("windowHeight")), w.windowHeight, 520, 4320);
  w.leftWidth = column_width(at("leftWidth"), w.leftWidth);
  if (const auto right = read_float(at("rightWidth")); right && std::abs(*right - 306.0F) < 0.5F) {
    w.rightWidth = 306;
  } else {
    w.rightWidth = column_width(at("rightWidth"), w.rightWidth);
  }
  w.bottomHeight = clamped(read_float(at("bottomHeight")), w.bottomHeight, 0, 2160);

  if (const Json* shown = array_at("shown")) {
    for (size_t k = 0; k < 4 && k < shown->size(); ++k) {
      if ((*shown)[k].is_boolean()) w.shown[k] = (*shown)[k].get<bool>();
    }
  }
  if (const Json* restore = array_at("columnRestore")) {
    for (size_t k = 0; k < 2 && k < restore->size(); ++k) {
      const Json& slot = (*restore)[k];
      if (slot.is_array() && slot.size() == 3 && slot[0].is_boolean() && slot[1].is_boolean() && slot[2].is_boolean()) {
        w.columnRestore[k] = std::array<bool, 3>{slot[0].get<bool>(), slot[1].get<bool>(), slot[2].get<bool>()};
      }
    }
  }
  if (auto n = read_unsigned(at("tall"))) w.tall = static_cast<std::uint8_t>(std::min<std::uint64_t>(*n, 3));
  const auto read_heights = [&](std::string_view name, auto& slots) {
    const Json* list = array_at(name);
    if (list == nullptr) return;
    for (size_t k = 0; k < slots.size() && k < list->size(); ++k) {
      if (auto h = read_float(&(*list)[k])) slots[k] = std::max(*h, 0.0F);
    }
  };
  read_heights("stackHeights", w.stackHeights);
  read_heights("panelHeights", w.panelHeights);
  if (const Json* folded = array_at("verticalFolded")) {
    for (size_t k = 0; k < 5 && k < folded->size(); ++k) w.verticalFolded[k] = read_bool(&(*folded)[k], false);
  }
  if (const Json* restore = array_at("verticalRestore")) {
    for (size_t k = 0; k < 5 && k < restore->size(); ++k) {
      if (auto h = read_float(&(*restore)[k])) w.verticalRestore[k] = std::max(*h, 34.0F);
    }
  }
  w.timelineDetail = read_bool(at("timelineDetail"), false);
  w.transferOpen = read_bool(at("transferOpen"), false);
  if (auto n = read_unsigned(at("propertiesTab"))) w.propertiesTab = std::min<std::uint64_t>(*n, 2);
  if (auto n = read_unsigned(at("basementStage"))) {
    w.basementStage = static_cast<std::uint8_t>(std::clamp<std::uint64_t>(*n, 1, 3));
  }
  w.projectGrid = read_bool(at("projectGrid"), true);
  w.projectZoom = clamped(read_float(at("projectZoom")), 1, 0.5F, 2);
  if (const Json* grid = array_at("libraryGrid")) {
    for (const Json& flag : *grid) {
      if (flag.is_boolean()) w.libraryGrid.push_back(flag.get<bool>());
    }
  }
  w.libraryZoom = clamped(read_float(at("libraryZoom")), 1, 0.75F, 2);
  if (const Json* view = at("libraryView")) w.libraryView = *view;
  if (const Json* font_at = array_at("fontAt"); font_at && font_at->size() >= 2) {
    const auto x = read_float(&(*font_at)[0]);
    const auto y = read_float(&(*font_at)[1]);
    if (x && y) w.fontAt = std::array<float, 2>{*x, *y};
  }
  const auto read_names = [&](std::string_view name, size_t limit) {
    std::vector<std::string> names;
    if (const Json* list = array_at(name)) {
      for (const Json& entry : *list) {
        if (names.size() >= limit) break;
        if (entry.is_string()) names.push_back(entry.get<std::string>());
      }
    }
    return names;
  };
  w.fontRecent = read_names("fontRecent", 20);
  w.fontFavorites = read_names("fontFavorites", SIZE_MAX);
  w.tools = read_bool(at("tools"), true);
  w.canvasBar = read_bool(at("canvasBar"), true);
  w.navigatorSlot = read_text(at("navigatorSlot"), "top");
  if (w.navigatorSlot != "top" && w.navigatorSlot != "between" && w.navigatorSlot != "below") w.navigatorSlot = "top";
  w.navigatorHeight = clamped(read_float(at("navigatorHeight")), 220, 38, 600);
  const std::string mode = read_text(at("navigatorMode"), "");
  if (mode == "nodes") {
    w.navigatorMode = NavigatorMode::nodes;
  } else if (mode == "breadcrumb" || mode == "path") {
    w.navigatorMode = NavigatorMode::breadcrumb;
  } else {
    w.navigatorMode = read_bool(at("navigatorExpanded"), false) ? NavigatorMode::nodes : NavigatorMode::breadcrumb;
  }
  w.navigatorVisible = read_bool(at("navigatorVisible"), true);
  const auto read_order = [&](std::string_view name, std::array<std::string, 2>& order) {
    const Json* list = array_at(name);
    if (list == nullptr) return;
    std::vector<std::string> kept;
    for (const Json& entry : *list) {
      if (entry.is_string() && (entry == order[0] || entry == order[1])) kept.push_back(entry.get<std::string>());
    }
    if (kept.size() == 2) order = {kept[0], kept[1]};
  };
  read_order("panelOrderLeft", w.panelOrderLeft);
  read_order("panelOrderRight", w.panelOrderRight);
  // A stored layout that does not read, or that is not usable, leaves the fixed columns.
  if (const Json* dock = at("dockingCore")) {
    if (auto state = dock::read_state(*dock)) {
      dock::migrate_deliver_placement(*state);
      if (dock::dock_layout_valid(*state)) w.dockingCore = std::move(*state);
    }
  }
  return w;
}

Result<Json> write_workspace_prefs(const WorkspacePrefs& w) {
  std::string bad_member;
  const auto number = [&](std::string_view name, float value) -> Json {
    if (!std::isfinite(value) && bad_member.empty()) bad_member = name;
    return static_cast<double>(value);
  };
  const auto optional_number = [&](std::string_view name, const std::optional<float>& value) -> Json {
    return value ? number(name, *value) : Json(nullptr);
  };

  Json out = Json::object();
  out["windowWidth"] = number("windowWidth", w.windowWidth);
  out["windowHeight"] = number("windowHeight", w.windowHeight);
  out["leftWidth"] = number("leftWidth", w.leftWidth);
  out["rightWidth"] = number("rightWidth", w.rightWidth);
  out["bottomHeight"] = number("bottomHeight", w.bottomHeight);
  out["shown"] = Json(std::vector<bool>(w.shown.begin(), w.shown.end()));
  Json restore = Json::array();
  for (const auto& slot : w.columnRestore) {
    restore.push_back(slot ? Json(std::vector<bool>(slot->begin(), slot->end())) : Json(nullptr));
  }
  out["columnRestore"] = std::move(restore);
  out["tall"] = w.tall;
  Json stack = Json::array();
  for (const auto& h : w.stackHeights) stack.push_back(optional_number("stackHeights", h));
  out["stackHeights"] = std::move(stack);
  Json panels = Json::array();
  for (const auto& h : w.panelHeights) panels.push_back(optional_number("panelHeights", h));
  out["panelHeights"] = std::move(panels);
  out["verticalFolded"] = Json(std::vector<bool>(w.verticalFolded.begin(), w.verticalFolded.end()));
  Json heights = Json::array();
  for (float h : w.verticalRestore) heights.push_back(number("verticalRestore", h));
  out["verticalRestore"] = std::move(heights);
  out["timelineDetail"] = w.timelineDetail;
  out["transferOpen"] = w.transferOpen;
  out["propertiesTab"] = w.propertiesTab;
  out["basementStage"] = w.basementStage;
  out["projectGrid"] = w.projectGrid;
  out["projectZoom"] = number("projectZoom", w.projectZoom);
  out["libraryGrid"] = Json(w.libraryGrid);
  out["libraryZoom"] = number("libraryZoom", w.libraryZoom);
  out["libraryView"] = w.libraryView;
  out["fontAt"] =
      w.fontAt ? Json::array({number("fontAt", (*w.fontAt)[0]), number("fontAt", (*w.fontAt)[1])}) : Json(nullptr);
  out["fontRecent"] = w.fontRecent;
  out["fontFavorites"] = w.fontFavorites;
  out["tools"] = w.tools;
  out["canvasBar"] = w.canvasBar;
  out["navigatorSlot"] = w.navigatorSlot;
  out["navigatorHeight"] = number("navigatorHeight", w.navigatorHeight);
  out["navigatorExpanded"] = w.navigatorMode == NavigatorMode::nodes;
  out["navigatorMode"] = w.navigatorMode == NavigatorMode::nodes ? "nodes" : "breadcrumb";
  out["navigatorVisible"] = w.navigatorVisible;
  out["panelOrderLeft"] = Json::array({w.panelOrderLeft[0], w.panelOrderLeft[1]});
  out["panelOrderRight"] = Json::array({w.panelOrderRight[0], w.panelOrderRight[1]});
  if (!bad_member.empty()) {
    return failure("the workspace value " + bad_member +
                   " is not a finite number, so the preferences were not written");
  }
  out["dockingCore"] = nullptr;
  if (w.dockingCore) {
    auto dock = dock::write_workspace_state(*w.dockingCore);
    if (!dock) return failure(dock.error() + ", so the preferences were not written");
    out["dockingCore"] = std::move(*dock);
  }
  return out;
}

UserPrefs user_prefs_from_json(const std::optional<Json>& document, std::optional<std::filesystem::path> path) {
  UserPrefs prefs;
  prefs.path = std::move(path);
  if (!document) return prefs;
  if (document->is_array()) {
    prefs.promoted = read_promotion_keys(&*document);
    return prefs;
  }
  if (!document->is_object()) return prefs;
  prefs.promoted = read_promotion_keys(find_member(*document, "promoted"));
  prefs.lowered = read_promotion_keys(find_member(*document, "lowered"));
  prefs.settings = read_settings(find_member(*document, "settings"));
  if (const Json* tool = find_member(*document, "tool"); tool && tool->is_object()) {
    for (const auto& [key, value] : tool->items()) prefs.tool[key] = value;
  }
  prefs.workspace = read_workspace_prefs(find_member(*document, "workspace"));
  return prefs;
}

Result<Json> user_prefs_to_json(const UserPrefs& prefs) {
  auto workspace = write_workspace_prefs(prefs.workspace);
  if (!workspace) return failure(workspace.error());
  Json out = Json::object();
  out["promoted"] = write_promotion_keys(prefs.promoted);
  out["lowered"] = write_promotion_keys(prefs.lowered);
  Json tool = Json::object();
  for (const auto& [key, value] : prefs.tool) tool[key] = value;
  out["tool"] = std::move(tool);
  out["settings"] = write_settings(prefs.settings);
  out["workspace"] = std::move(*workspace);
  return out;
}

void store_settings_preferences(UserPrefs& prefs, UserSettings settings) {
  prefs.settings = normalise_settings(std::move(settings));
  request_preferences_save(prefs, std::chrono::steady_clock::now());
}

void store_workspace_preferences(UserPrefs& prefs, WorkspacePrefs workspace) {
  prefs.workspace = std::move(workspace);
  request_preferences_save(prefs, std::chrono::steady_clock::now());
}

}  // namespace lt::app
