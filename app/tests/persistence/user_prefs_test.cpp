#include "lt/app/persistence/user_prefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lt::app;
using lt::Json;

namespace {

Json doc(std::string_view text) { return *lt::parse_json(text); }

UserSettings settings_of(std::string_view settings_json) {
  return user_prefs_from_json(doc(std::string("{\"settings\": ") + std::string(settings_json) + "}"), std::nullopt)
      .settings;
}

WorkspacePrefs workspace_of(std::string_view workspace_json) {
  return user_prefs_from_json(doc(std::string("{\"workspace\": ") + std::string(workspace_json) + "}"), std::nullopt)
      .workspace;
}

}  // namespace

TEST(UserPrefsReading, SettingsKeepOnlyValuesOfTheirKindAndRange) {
  struct Case {
    std::string_view json;
    std::int64_t video;
    std::int64_t audio;
  };
  const Case cases[] = {
      {R"({"videoTracks": 0, "audioTracks": -4})", 1, 0},
      {R"({"videoTracks": 150})", 99, 1},
      {R"({"videoTracks": -3})", 1, 1},
      {R"({"videoTracks": 2.0})", 1, 1},
      {R"({"videoTracks": "2"})", 1, 1},
      {R"({"videoTracks": 18446744073709551615})", 1, 1},
      {R"({"videoTracks": 7, "audioTracks": 120})", 7, 99},
  };
  for (const Case& c : cases) {
    const UserSettings s = settings_of(c.json);
    EXPECT_EQ(s.videoTracks, c.video) << c.json;
    EXPECT_EQ(s.audioTracks, c.audio) << c.json;
  }

  const UserSettings named = settings_of(
      R"({"uiScale": "standard", "interfaceShape": "Square", "uiTheme": 3, "uiMotion": "off",
          "resolveMethod": "Studio", "vsync": "no", "textPlaceholder": ""})");
  EXPECT_EQ(named.uiScale, UiScale::normal);
  EXPECT_EQ(named.interfaceShape, InterfaceShape::balanced);
  EXPECT_EQ(named.uiTheme, UiTheme::dark);
  EXPECT_EQ(named.uiMotion, UiMotion::off);
  EXPECT_EQ(named.resolveMethod, "studio");
  EXPECT_TRUE(named.vsync);
  EXPECT_EQ(named.textPlaceholder, "");
  EXPECT_EQ(settings_of("{}").textPlaceholder, "Meow Meow");
  EXPECT_EQ(settings_of(R"({"resolveMethod": "manual"})").resolveMethod, "manual");

  // 250 two-byte characters are cut to 200 characters, not 200 bytes.
  std::string long_output;
  for (int k = 0; k < 250; ++k) long_output += "é";
  const UserSettings cut = settings_of(Json{{"soundOutput", long_output}}.dump());
  EXPECT_EQ(cut.soundOutput.size(), 400u);

  EXPECT_EQ(parse_ui_motion("Off"), UiMotion::full);
  EXPECT_EQ(parse_ui_motion("off"), UiMotion::off);
}

TEST(UserPrefsReading, WorkspaceClampsAndArrays) {
  EXPECT_EQ(workspace_of(R"({"windowWidth": 500})").windowWidth, 800.0F);
  EXPECT_EQ(workspace_of(R"({"windowWidth": 10000, "windowHeight": 100})").windowWidth, 7680.0F);
  EXPECT_EQ(workspace_of(R"({"windowHeight": 100})").windowHeight, 520.0F);
  struct Width {
    std::string_view json;
    float left;
    float right;
  };
  const Width widths[] = {
      {R"({"leftWidth": 600, "rightWidth": 306.4})", 520, 306},
      {R"({"leftWidth": 100, "rightWidth": 300})", 280, 300},
      {R"({"leftWidth": 1e300, "rightWidth": 250})", 280, 280},
      {R"({"rightWidth": 900})", 280, 520},
  };
  for (const Width& w : widths) {
    EXPECT_EQ(workspace_of(w.json).leftWidth, w.left) << w.json;
    EXPECT_EQ(workspace_of(w.json).rightWidth, w.right) << w.json;
  }
  EXPECT_EQ(workspace_of(R"({"bottomHeight": -10})").bottomHeight, 0.0F);
  EXPECT_EQ(workspace_of(R"({"bottomHeight": 5000})").bottomHeight, 2160.0F);

  const WorkspacePrefs shown =
      workspace_of(R"({"shown": [1, false], "columnRestore": [[true, false, true], [true, true]]})");
  EXPECT_EQ(shown.shown, (std::array<bool, 4>{true, false, true, true}));
  ASSERT_TRUE(shown.columnRestore[0]);
  EXPECT_EQ(*shown.columnRestore[0], (std::array<bool, 3>{true, false, true}));
  EXPECT_FALSE(shown.columnRestore[1]);

  EXPECT_EQ(workspace_of(R"({"tall": 7})").tall, 3);
  EXPECT_EQ(workspace_of(R"({"tall": -1})").tall, 0);
  EXPECT_EQ(workspace_of(R"({"tall": 1.5})").tall, 0);
  EXPECT_EQ(workspace_of(R"({"basementStage": 0})").basementStage, 1);
  EXPECT_EQ(workspace_of(R"({"basementStage": 9, "propertiesTab": 5})").basementStage, 3);
  EXPECT_EQ(workspace_of(R"({"propertiesTab": 5})").propertiesTab, 2u);

  const WorkspacePrefs heights = workspace_of(R"({"stackHeights": [-5, "x"], "verticalRestore": [10, "x"]})");
  EXPECT_EQ(heights.stackHeights[0], 0.0F);
  EXPECT_FALSE(heights.stackHeights[1]);
  EXPECT_EQ(heights.verticalRestore, (std::array<float, 5>{34, 220, 220, 220, 220}));

  struct Order {
    std::string_view json;
    std::array<std::string, 2> left;
  };
  const Order orders[] = {
      {R"(["library", "project"])", {"library", "project"}},
      {R"(["library"])", {"project", "library"}},
      {R"(["library", "other", "project"])", {"library", "project"}},
      {R"(["project", "project"])", {"project", "project"}},
  };
  for (const Order& o : orders) {
    EXPECT_EQ(workspace_of(std::string(R"({"panelOrderLeft": )") + std::string(o.json) + "}").panelOrderLeft, o.left)
        << o.json;
  }

  EXPECT_EQ(workspace_of(R"({"navigatorMode": "path", "navigatorExpanded": true})").navigatorMode,
            NavigatorMode::breadcrumb);
  EXPECT_EQ(workspace_of(R"({"navigatorExpanded": true})").navigatorMode, NavigatorMode::nodes);
  EXPECT_EQ(workspace_of(R"({"navigatorMode": "tree", "navigatorExpanded": true})").navigatorMode,
            NavigatorMode::nodes);
  EXPECT_EQ(workspace_of(R"({"navigatorSlot": "left", "navigatorHeight": 10})").navigatorSlot, "top");
  EXPECT_EQ(workspace_of(R"({"navigatorHeight": 10})").navigatorHeight, 38.0F);
  EXPECT_EQ(workspace_of(R"({"navigatorHeight": 900})").navigatorHeight, 600.0F);

  Json recent = Json::array();
  for (int k = 0; k < 25; ++k) recent.push_back(k == 3 ? Json(7) : Json("f" + std::to_string(k)));
  const WorkspacePrefs fonts = workspace_of(Json{{"fontRecent", recent}}.dump());
  ASSERT_EQ(fonts.fontRecent.size(), 20u);
  EXPECT_EQ(fonts.fontRecent[3], "f4");
  EXPECT_FALSE(workspace_of(R"({"fontAt": [1, "x"]})").fontAt);
  EXPECT_EQ(*workspace_of(R"({"fontAt": [1, 2, 3]})").fontAt, (std::array<float, 2>{1, 2}));
  EXPECT_EQ(workspace_of(R"({"projectZoom": 0.1, "libraryZoom": 0.5})").projectZoom, 0.5F);
  EXPECT_EQ(workspace_of(R"({"projectZoom": 0.1, "libraryZoom": 0.5})").libraryZoom, 0.75F);
}

TEST(UserPrefsReading, RootFormsAndPromotionKeys) {
  const UserPrefs old_form = user_prefs_from_json(doc(R"([["a", "b", "c"], ["x"], 4])"), std::nullopt);
  EXPECT_EQ(old_form.promoted, (std::set<PromotionKey>{{"a", "b", "c"}}));
  EXPECT_TRUE(old_form.lowered.empty());
  EXPECT_EQ(old_form.settings, UserSettings{});

  const UserPrefs keys = user_prefs_from_json(
      doc(R"({"promoted": [["t", "r", "z"], ["t", "r", "z"], ["a", "b", "c", "d"], ["only", "two"]],
              "tool": {"z": {"deep": [1]}, "a": 1}, "unknown": 1})"),
      std::nullopt);
  EXPECT_EQ(keys.promoted, (std::set<PromotionKey>{{"a", "b", "c"}, {"t", "r", "z"}}));
  auto written = user_prefs_to_json(keys);
  ASSERT_TRUE(written);
  EXPECT_EQ((*written)["promoted"], doc(R"([["a", "b", "c"], ["t", "r", "z"]])"));
  EXPECT_EQ(lt::compact_json_text((*written)["tool"]), R"({"a":1,"z":{"deep":[1]}})");
  EXPECT_EQ(lt::compact_json_text(lt::member_names(*written)),
            R"(["promoted","lowered","tool","settings","workspace"])");
  EXPECT_EQ(user_prefs_from_json(doc("null"), std::nullopt).settings, UserSettings{});
}

TEST(UserPrefsWriting, DefaultsRoundTripAndFloatsKeepTheirWidening) {
  UserPrefs prefs;
  prefs.workspace.projectZoom = 1.1F;
  prefs.workspace.libraryView = doc(R"({"sort": "name"})");
  auto written = user_prefs_to_json(prefs);
  ASSERT_TRUE(written);
  const std::string text = lt::compact_json_text((*written)["workspace"]);
  EXPECT_NE(text.find(R"("windowWidth":1180.0)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("projectZoom":1.100000023841858)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("navigatorExpanded":false,"navigatorMode":"breadcrumb")"), std::string::npos) << text;
  EXPECT_EQ((*written)["settings"]["uiScale"], "default");

  const UserPrefs again = user_prefs_from_json(*written, std::nullopt);
  auto rewritten = user_prefs_to_json(again);
  ASSERT_TRUE(rewritten);
  EXPECT_TRUE(lt::strict_equal(*written, *rewritten));
}

TEST(UserPrefsWriting, ANumberThatIsNotFiniteIsRefusedNotWrittenAsNull) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    UserPrefs prefs;
    prefs.workspace.stackHeights[1] = bad;
    auto written = user_prefs_to_json(prefs);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(),
              "the workspace value stackHeights is not a finite number, so the preferences were not written");
  }
}

TEST(UserPrefsWorkspace, DockingCoreIsReadAsALayoutMigratedAndJudged) {
  constexpr std::string_view kLayout =
      R"({"version": 1, "revision": 2, "roots": [{"kind": "group", "id": 1, "tabs": ["navigator", "tools", "project", "library"], "active": "project"},)"
      R"( {"kind": "group", "id": 2, "tabs": ["canvas"], "active": "canvas"},)"
      R"( {"kind": "group", "id": 3, "tabs": ["layers", "properties", "deliver"], "active": "deliver"}], "hidden": {}, "next_id": 4})";
  const WorkspacePrefs read = workspace_of(std::string(R"({"dockingCore": )") + std::string(kLayout) + "}");
  ASSERT_TRUE(read.dockingCore);
  EXPECT_EQ(read.dockingCore->hidden.at(dock::PanelId::deliver).mate, dock::PanelId::properties);
  auto written = write_workspace_prefs(read);
  ASSERT_TRUE(written) << written.error();
  const Json& dock = (*written)["dockingCore"];
  EXPECT_EQ(lt::compact_json_text(dock["roots"][2]),
            R"({"kind":"group","id":3,"tabs":["layers","properties"],"active":"properties"})");
  EXPECT_EQ(lt::compact_json_text(dock["hidden"]),
            R"({"deliver":{"zone":2,"group":3,"mate":"properties","edge":"below","ratio":0.35}})");
  EXPECT_EQ(workspace_of(std::string(R"({"dockingCore": )") + lt::compact_json_text(dock) + "}").dockingCore,
            read.dockingCore);

  // The middle group's active panel is not among its tabs.
  std::string unusable(kLayout);
  const std::string_view canvas_active = R"("active": "canvas")";
  unusable.replace(unusable.find(canvas_active), canvas_active.size(), R"("active": "tools")");
  for (const std::string& stored : {std::string(R"("dock")"), std::string(R"({"roots": []})"), unusable}) {
    const WorkspacePrefs dropped = workspace_of(R"({"dockingCore": )" + stored + "}");
    EXPECT_FALSE(dropped.dockingCore) << stored;
    EXPECT_TRUE((*write_workspace_prefs(dropped))["dockingCore"].is_null());
  }
}
