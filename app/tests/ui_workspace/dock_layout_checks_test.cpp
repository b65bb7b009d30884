// Judging stored dock layouts, and moving an old deliver tab out of the properties group.
#include "lt/app/ui_workspace/dock_layout_checks.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace lt::app::dock {
namespace {

// Every panel placed once: four on the left, the canvas in the middle, a split on the right; the
// library is hidden. `{right}` is the right root's text.
std::string layout(std::string_view right, std::string_view hidden = R"("library": {"zone": 0, "group": 1, "mate": null, "edge": "below", "ratio": 0.5})") {
  return fmt::format(
      R"({{"version": 1, "revision": 0, "roots": [{{"kind": "group", "id": 1, "tabs": ["navigator", "tools", "project"], "active": "project"}},)"
      R"( {{"kind": "group", "id": 2, "tabs": ["canvas"], "active": "canvas"}}, {}], "hidden": {{{}}}, "next_id": 9}})",
      right, hidden);
}

constexpr std::string_view kRight =
    R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 0.5, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "layers"},)"
    R"( "b": {"kind": "group", "id": 5, "tabs": ["properties", "deliver"], "active": "deliver"}})";

State state_of(const std::string& text) {
  auto state = read_state(Json::parse(text));
  EXPECT_TRUE(state) << state.error();
  return state ? *state : State{};
}

TEST(DockLayoutValid, JudgesWhatTheReadersLetThrough) {
  const struct {
    std::string text;
    bool valid;
    std::string_view why;
  } cases[] = {
      {layout(kRight), true, "every panel placed once"},
      {layout(kRight, ""), false, "the library is nowhere"},
      {layout(kRight, R"("library": {"zone": 0, "group": 1, "mate": null, "edge": "below", "ratio": 0.5}, "canvas": {"zone": 1, "group": 2, "mate": null, "edge": "tab", "ratio": 0.5})"),
       false, "the canvas is placed and hidden"},
      {layout(R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 1, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "layers"}, "b": {"kind": "group", "id": 5, "tabs": ["properties", "deliver"], "active": "deliver"}})"),
       false, "a ratio of 1"},
      {layout(R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 1e300, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "layers"}, "b": {"kind": "group", "id": 5, "tabs": ["properties", "deliver"], "active": "deliver"}})"),
       false, "a ratio beyond the float range"},
      {layout(R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 0.5, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "layers"}, "b": {"kind": "group", "id": 1, "tabs": ["properties", "deliver"], "active": "deliver"}})"),
       false, "node number 1 twice"},
      {layout(R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 0.5, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "canvas"}, "b": {"kind": "group", "id": 5, "tabs": ["properties", "deliver"], "active": "deliver"}})"),
       false, "an active panel that is not a tab"},
      {layout(R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 0.5, "a": {"kind": "group", "id": 4, "tabs": [], "active": "layers"}, "b": {"kind": "group", "id": 5, "tabs": ["properties", "deliver", "layers"], "active": "deliver"}})"),
       false, "an empty group"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dock_layout_valid(state_of(c.text)), c.valid) << c.why;
  }
}

TEST(DockDeliverPlacement, AnOldDeliverTabIsHiddenBesideItsMate) {
  State state = state_of(layout(kRight));
  migrate_deliver_placement(state);
  const auto& group = std::get<Group>(std::get<Split>(state.roots[2]->value).b->value);
  EXPECT_EQ(group.tabs, std::vector<PanelId>{PanelId::properties});
  EXPECT_EQ(group.active, PanelId::properties);
  const Restore& restore = state.hidden.at(PanelId::deliver);
  EXPECT_EQ(restore, (Restore{2, 5, PanelId::properties, Edge::below, kDeliverRestoreRatio}));
  EXPECT_TRUE(dock_layout_valid(state));

  // A deliver panel hidden beside the layers panel is renewed beside properties; one hidden with no
  // mate, or docked on its own, is left alone.
  State hidden = state_of(layout(
      R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 0.5, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "layers"}, "b": {"kind": "group", "id": 5, "tabs": ["properties"], "active": "properties"}})",
      R"("library": {"zone": 0, "group": 1, "mate": null, "edge": "below", "ratio": 0.5}, "deliver": {"zone": 0, "group": 9, "mate": "layers", "edge": "tab", "ratio": 0.5})"));
  migrate_deliver_placement(hidden);
  EXPECT_EQ(hidden.hidden.at(PanelId::deliver), (Restore{2, 5, PanelId::properties, Edge::below, kDeliverRestoreRatio}));

  for (const std::string& text :
       {layout(R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 0.5, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "layers"}, "b": {"kind": "group", "id": 5, "tabs": ["properties"], "active": "properties"}})",
               R"("library": {"zone": 0, "group": 1, "mate": null, "edge": "below", "ratio": 0.5}, "deliver": {"zone": 0, "group": 9, "mate": null, "edge": "tab", "ratio": 0.5})"),
        layout(R"({"kind": "split", "id": 3, "axis": "vertical", "ratio": 0.5, "a": {"kind": "group", "id": 4, "tabs": ["layers", "properties"], "active": "layers"}, "b": {"kind": "group", "id": 5, "tabs": ["deliver"], "active": "deliver"}})")}) {
    State kept = state_of(text);
    const State before = kept;
    migrate_deliver_placement(kept);
    EXPECT_EQ(kept, before) << text;
  }
}

}  // namespace
}  // namespace lt::app::dock
