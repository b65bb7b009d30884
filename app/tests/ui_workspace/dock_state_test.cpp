// The dock layout's JSON form: tagged nodes, restore places, the whole state, and the messages of
// every refusal.
#include "lt/app/ui_workspace/dock_state.hpp"

#include <gtest/gtest.h>

namespace lt::app::dock {
namespace {

Json json(std::string_view text) { return Json::parse(text); }

std::string node_error(std::string_view text) {
  auto node = read_dock_node(json(text));
  return node ? "read" : node.error();
}

std::string state_error(std::string_view text) {
  auto state = read_state(json(text));
  return state ? "read" : state.error();
}

constexpr std::string_view kExample =
    R"({"version": 1, "revision": 4, "roots": [{"kind": "group", "id": 1, "tabs": ["navigator", "project"], "active": "project"},)"
    R"( {"kind": "group", "id": 3, "tabs": ["canvas"], "active": "canvas"},)"
    R"( {"kind": "split", "id": 6, "axis": "vertical", "ratio": 0.35, "a": {"kind": "group", "id": 4, "tabs": ["layers"], "active": "layers"},)"
    R"( "b": {"kind": "group", "id": 5, "tabs": ["properties"], "active": "properties"}}],)"
    R"( "hidden": {"library": {"zone": 0, "group": 1, "mate": null, "edge": "below", "ratio": 0.5},)"
    R"( "deliver": {"zone": 2, "group": 0, "mate": "properties", "edge": "below", "ratio": 0.25}},)"
    R"( "folded": [], "next_id": 7, "collapsed": [false, false, false], "fit": ["layers"], "fit_version": 1})";

TEST(DockState, WrittenStateReadsBackEqualAndWritesTheSameText) {
  auto state = read_state(json(kExample));
  ASSERT_TRUE(state) << state.error();
  const auto& split = std::get<Split>(state->roots[2]->value);
  EXPECT_EQ(split.ratio, 0.35f);
  EXPECT_EQ(std::get<Group>(split.b->value).active, PanelId::properties);
  EXPECT_EQ(state->hidden.at(PanelId::deliver).mate, PanelId::properties);
  auto written = write_workspace_state(*state);
  ASSERT_TRUE(written) << written.error();
  // Hidden panels come out in panel order, and a 32-bit ratio keeps its short decimal.
  EXPECT_EQ(compact_json_text((*written)["hidden"]),
            R"({"library":{"zone":0,"group":1,"mate":null,"edge":"below","ratio":0.5},)"
            R"("deliver":{"zone":2,"group":0,"mate":"properties","edge":"below","ratio":0.25}})");
  EXPECT_EQ(compact_json_text((*written)["roots"][2]["ratio"]), "0.35");
  auto again = read_state(*written);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *state);
  Split copy = split;  // a copy owns its own halves
  std::get<Group>(copy.a->value).tabs.clear();
  EXPECT_FALSE(copy == split);
}

TEST(DockState, NonFiniteRatioIsRefusedAtWriteTime) {
  auto state = read_state(json(kExample));
  ASSERT_TRUE(state);
  const State before = *state;
  std::get<Split>(state->roots[2]->value).ratio = std::numeric_limits<float>::infinity();
  auto written = write_workspace_state(*state);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "cannot write a dock split: its ratio is not a finite number");
  state->roots[2].reset();
  state->hidden.at(PanelId::library).ratio = std::nanf("");
  EXPECT_FALSE(write_workspace_state(*state));
}

TEST(DockNode, ReadsTheTaggedForms) {
  auto tag_last = read_dock_node(json(R"({"id": 2, "tabs": ["canvas"], "active": "canvas", "kind": "group"})"));
  auto tag_first = read_dock_node(
      json(R"({"kind": "group", "extra": [1, {"x": null}], "id": 2, "tabs": ["canvas"], "active": "canvas"})"));
  auto array = read_dock_node(json(R"(["group", 2, ["canvas"], "canvas"])"));
  ASSERT_TRUE(tag_last && tag_first && array);
  EXPECT_EQ(*tag_last, *tag_first);
  EXPECT_EQ(*tag_last, *array);
  // Unit names as one-member objects, null or {}; nested tags by index.
  auto split = read_dock_node(json(
      R"({"kind": "split", "id": 9, "axis": {"vertical": {}}, "ratio": 1,
          "a": {"kind": 1, "id": 8, "axis": "horizontal", "ratio": 2.5,
                "a": {"kind": 0, "id": 1, "tabs": [], "active": {"canvas": null}},
                "b": ["group", 2, ["layers", "layers"], "tools"]},
          "b": {"kind": "group", "id": 3, "tabs": ["deliver"], "active": "deliver"}})"));
  ASSERT_TRUE(split) << split.error();
  const auto& outer = std::get<Split>(split->value);
  EXPECT_EQ(outer.axis, SplitAxis::vertical);
  EXPECT_EQ(outer.ratio, 1.0f);
  EXPECT_EQ(std::get<Split>(outer.a->value).ratio, 2.5f);  // meaning is judged elsewhere
  EXPECT_EQ(std::get<Group>(std::get<Split>(outer.a->value).a->value).active, PanelId::canvas);
}

TEST(DockNode, RefusalsNameTheFirstFault) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"{}", "missing field `kind`"},
      {"[]", "missing field `kind`"},
      {"7", "invalid type: integer `7`, expected internally tagged enum Node"},
      {R"({"kind": "group"})", "missing field `id`"},
      {R"({"kind": "group", "id": 1})", "missing field `tabs`"},
      {R"({"kind": "split", "id": 1, "axis": "vertical", "ratio": 0.5, "a": ["group", 1, [], "canvas"]})",
       "missing field `b`"},
      // A present member that fails is reported before an absent one.
      {R"({"kind": "group", "tabs": ["Canvas"], "active": "canvas"})",
       "unknown variant `Canvas`, expected one of `navigator`, `tools`, `canvas`, `project`, `library`, `layers`, "
       "`properties`, `deliver`"},
      {R"({"kind": "Group"})", "unknown variant `Group`, expected `group` or `split`"},
      {R"({"kind": 1})", "invalid type: integer `1`, expected variant identifier"},
      {R"({"kind": "split", "id": 1, "axis": "vertical", "ratio": 0.5, "a": {"kind": 2}, "b": null})",
       "invalid value: integer `2`, expected variant index 0 <= i < 2"},
      {R"({"kind": "split", "id": 1, "axis": "vertical", "ratio": 0.5, "a": {"kind": -1}, "b": null})",
       "invalid type: integer `-1`, expected variant identifier"},
      {R"({"kind": "split", "id": 1, "axis": "vertical", "ratio": 0.5, "a": null, "b": null})",
       "invalid type: null, expected internally tagged enum Node"},
      {R"(["group", 7])", "invalid length 1, expected struct variant Node::Group with 3 elements"},
      {R"(["group", 7, ["canvas"], "canvas", 0])", "invalid length 4, expected 3 elements in sequence"},
      {R"(["group", 7, ["canvas"], {}])", "invalid value: map, expected map with a single key"},
      {R"(["group", 7, ["canvas"], {"canvas": 1}])", "invalid type: integer `1`, expected unit"},
      {R"(["group", 7, ["canvas"], 3])", "invalid type: integer `3`, expected string or map"},
      {R"(["group", -1, [], "canvas"])", "invalid value: integer `-1`, expected u64"},
      {R"(["group", 1.5, [], "canvas"])", "invalid type: floating point `1.5`, expected u64"},
      {R"(["group", 3.0, [], "canvas"])", "invalid type: floating point `3.0`, expected u64"},
      {R"(["group", "3", [], "canvas"])", "invalid type: string \"3\", expected u64"},
      {R"(["group", 3, "canvas", "canvas"])", "invalid type: string \"canvas\", expected a sequence"},
      {R"(["split", 1, "diagonal", 0.5, [], []])", "unknown variant `diagonal`, expected `horizontal` or `vertical`"},
      {R"(["split", 1, "vertical", "0.5", [], []])", "invalid type: string \"0.5\", expected f32"},
      // Deep inside a split, the inner member's own message.
      {R"(["split", 1, "vertical", 0.5, ["split", 2, "vertical", 0.5, ["group", 3, [], "canvas"], ["group", 4, [], "nope"]], ["group", 5, [], "canvas"]])",
       "unknown variant `nope`, expected one of `navigator`, `tools`, `canvas`, `project`, `library`, `layers`, "
       "`properties`, `deliver`"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(node_error(text), message) << text;
}

TEST(DockState, MembersLeftOutAndLengths) {
  // An array of six (up to next_id) takes the defaults of the last three.
  auto six = read_state(json(R"([1, 0, [null, null, null], {}, ["layers", "navigator", "layers"], 5])"));
  ASSERT_TRUE(six) << six.error();
  EXPECT_EQ(six->folded, (std::set<PanelId>{PanelId::navigator, PanelId::layers}));
  EXPECT_EQ(six->collapsed, (std::array<bool, 3>{}));
  EXPECT_TRUE(six->fit.empty());
  EXPECT_EQ(six->fit_version, 0);
  auto named =
      read_state(json(R"({"next_id": 2, "hidden": {}, "roots": [null, null, null], "revision": 0, "version": 1})"));
  ASSERT_TRUE(named) << named.error();
  EXPECT_EQ(named->next_id, 2u);

  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"([1, 0, [null, null, null], {}, []])", "invalid length 5, expected struct State with 9 elements"},
      {R"([1, 0, [null, null, null], {}])", "invalid length 5, expected struct State with 9 elements"},
      {R"([1, 0, [null, null, null], {}, [], 1, [false, false, false], [], 0, 0])",
       "invalid length 10, expected fewer elements in array"},
      {R"({"version": 1, "revision": 0, "roots": [null, null, null], "hidden": {}})", "missing field `next_id`"},
      {R"({"version": 1.0})", "invalid type: floating point `1.0`, expected u32"},
      {R"({"version": -1})", "invalid value: integer `-1`, expected u32"},
      {R"({"version": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"fit_version": 256})", "invalid value: integer `256`, expected u8"},
      {R"({"roots": [null, null]})", "invalid length 2, expected an array of length 3"},
      {R"({"collapsed": [false, false, false, true]})", "invalid length 4, expected fewer elements in array"},
      {R"({"hidden": []})", "invalid type: sequence, expected a map"},
      {R"({"hidden": {"Layers": [0, 0, null, "tab", 0.5]}})",
       "unknown variant `Layers`, expected one of `navigator`, `tools`, `canvas`, `project`, `library`, `layers`, "
       "`properties`, `deliver`"},
      {R"({"hidden": {"layers": [0, 0, null, "tab"]}})", "invalid length 4, expected struct Restore with 5 elements"},
      {R"({"hidden": {"layers": [0, 0, null, "side", 0.5]}})",
       "unknown variant `side`, expected one of `left`, `right`, `above`, `below`, `tab`"},
      {"true", "invalid type: boolean `true`, expected struct State"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(state_error(text), message) << text;
}

TEST(DockState, RestoreMateMayBeNullOrLeftOut) {
  auto array = read_restore(json(R"([1, 2, null, "tab", 0.5])"));
  auto named = read_restore(json(R"({"zone": 1, "group": 2, "edge": "tab", "ratio": 0.5})"));
  ASSERT_TRUE(array && named);
  EXPECT_EQ(*array, *named);
  EXPECT_EQ(array->mate, std::nullopt);
}

}  // namespace
}  // namespace lt::app::dock
