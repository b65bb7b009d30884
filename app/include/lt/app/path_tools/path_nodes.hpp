#pragma once
// The path tools' point and node records: a path point with its handles, the key of one node of a
// path object, and a copied run of nodes. They travel in the session snapshot of an update restart
// and in the editor clipboard.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::path_tools {

// A point and its incoming and outgoing handles.
struct Pt {
  double x = 0;
  double y = 0;
  double in_x = 0;
  double in_y = 0;
  double out_x = 0;
  double out_y = 0;
  bool corner = false;

  friend bool operator==(const Pt&, const Pt&) = default;
};

struct PathNodeKey {
  std::string clip;       // the path object's id
  std::size_t index = 0;  // the node's index

  friend bool operator==(const PathNodeKey&, const PathNodeKey&) = default;
  friend auto operator<=>(const PathNodeKey&, const PathNodeKey&) = default;
};

struct PathNodeFragment {
  std::string source;
  std::vector<std::pair<std::size_t, Pt>> nodes;  // (index, point)

  friend bool operator==(const PathNodeFragment&, const PathNodeFragment&) = default;
};

[[nodiscard]] Result<Pt> read_pt(const Json& value);
[[nodiscard]] Result<PathNodeKey> read_path_node_key(const Json& value);
[[nodiscard]] Result<PathNodeFragment> read_path_node_fragment(const Json& value);

// Refused when a coordinate is not finite.
[[nodiscard]] Result<Json> write_pt(const Pt& pt);
[[nodiscard]] Json write_path_node_key(const PathNodeKey& key);
[[nodiscard]] Result<Json> write_path_node_fragment(const PathNodeFragment& fragment);

}  // namespace lt::app::path_tools
