#pragma once
// The wiring a scene declares: every clip's in-ports and parameter links, the graph they make
// ("<clip id>/<key>" nodes) and the parameters that sit on a wiring loop.
#include <set>
#include <string>
#include <vector>

#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/engine/links/wire_graph.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

struct ClipWiring {
  std::string clip_id;
  std::vector<PortRecord> in_ports;
  std::vector<LinkPair> param_links;  // (from, to) keys of the clip
  std::vector<WireEdge> edges;        // the links and ports as graph nodes
};

struct SceneWiring {
  std::vector<ClipWiring> clips;       // wired clips only, depth first in track order
  std::set<std::string> cycle_params;  // "<clip id>/<key>" of every parameter on a loop
};

// Reads a scene (its tracks and audio tracks, groups' own tracks included) or a single clip.
// Nesting deeper than 64 groups is not followed.
[[nodiscard]] SceneWiring read_clip_wiring(const Json& scene_or_clip);

}  // namespace lt::engine
