#pragma once
// The workspace's dock layout record and its JSON form: three root trees of tab groups and splits,
// the hidden panels with where each returns, folded and fitted panels and the collapsed columns.
// The form is kept in the preferences file, the UI state and the session snapshot of an update
// restart.
//
// The readers take what the stored form says and judge no meaning (an empty tab list, a ratio of 2,
// a repeated node number all read); the layout's validity test judges the tree afterwards.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::dock {

enum class PanelId : std::uint8_t { navigator, tools, canvas, project, library, layers, properties, deliver };
inline constexpr std::array<std::string_view, 8> kPanelIdNames{"navigator", "tools",  "canvas",     "project",
                                                               "library",   "layers", "properties", "deliver"};

enum class SplitAxis : std::uint8_t { horizontal, vertical };
inline constexpr std::array<std::string_view, 2> kSplitAxisNames{"horizontal", "vertical"};

// The side of a neighbour a panel goes to (not the composition stack's edge of the session snapshot).
enum class Edge : std::uint8_t { left, right, above, below, tab };
inline constexpr std::array<std::string_view, 5> kEdgeNames{"left", "right", "above", "below", "tab"};

struct Node;

struct Group {
  std::uint64_t id = 0;
  std::vector<PanelId> tabs;  // in tab order
  PanelId active = PanelId::canvas;

  friend bool operator==(const Group&, const Group&) = default;
};

// A split owns its two halves; copying a split copies the whole subtree.
struct Split {
  std::uint64_t id = 0;
  SplitAxis axis = SplitAxis::horizontal;
  float ratio = 0.5f;  // the first half's share
  std::unique_ptr<Node> a;
  std::unique_ptr<Node> b;

  Split();
  Split(const Split& other);
  Split(Split&&) noexcept;
  Split& operator=(const Split& other);
  Split& operator=(Split&&) noexcept;
  ~Split();

  friend bool operator==(const Split& x, const Split& y);
};

struct Node {
  std::variant<Group, Split> value;

  friend bool operator==(const Node&, const Node&) = default;
};

struct Restore {
  std::uint64_t zone = 0;   // the root index the panel was in
  std::uint64_t group = 0;  // the group it was a tab of; 0 names none
  std::optional<PanelId> mate;
  Edge edge = Edge::left;
  float ratio = 0.5f;

  friend bool operator==(const Restore&, const Restore&) = default;
};

// Defaults are those a stored record that leaves members out reads with (`fit_version` 0 marks a
// record that has not had the start-up's update of the fit set).
struct State {
  std::uint32_t version = 1;
  std::uint64_t revision = 0;
  std::array<std::optional<Node>, 3> roots;  // left, centre, right
  std::map<PanelId, Restore> hidden;
  std::set<PanelId> folded;
  std::uint64_t next_id = 1;
  std::array<bool, 3> collapsed{};
  std::set<PanelId> fit;
  std::uint8_t fit_version = 0;

  friend bool operator==(const State&, const State&) = default;
};

// Names read as a string or as a one-member object whose value is null or {}.
[[nodiscard]] Result<PanelId> read_panel_id(const Json& value);
[[nodiscard]] Result<SplitAxis> read_split_axis(const Json& value);
[[nodiscard]] Result<Edge> read_dock_edge(const Json& value);

// One root of the dock state, tagged by "kind" ("group" or "split"). A root given as null is no node
// and is not passed here.
[[nodiscard]] Result<Node> read_dock_node(const Json& value);
[[nodiscard]] Result<Restore> read_restore(const Json& value);
// The hidden panels: an object from panel names to restore places, held in panel order.
[[nodiscard]] Result<std::map<PanelId, Restore>> read_hidden_panels(const Json& value);
// `folded`, `collapsed`, `fit` and `fit_version` may be left out, in the array form too.
[[nodiscard]] Result<State> read_state(const Json& value);

// The object form: "kind" first, then the members in declared order; every root, restore and set in
// full. Refused when a ratio is not finite.
[[nodiscard]] Result<Json> write_dock_node(const Node& node);
[[nodiscard]] Result<Json> write_workspace_state(const State& state);

}  // namespace lt::app::dock
