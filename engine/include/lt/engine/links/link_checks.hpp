#pragma once
// Whether a proposed wire may exist, and which stored wires are broken. Endpoints resolve through
// in-ports to the value at the end of their chain; chains deeper than 32 ports refuse with Cycle,
// so no resolution loops. Nothing here changes the document.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/engine/links/wire_graph.hpp"
#include "lt/engine/links/wire_paths.hpp"
#include "lt/engine/params/param_catalogue.hpp"

namespace lt::engine {

inline constexpr int kMaxPortChainDepth = 32;

// The clip's "inPorts" as port records, in stored order.
[[nodiscard]] std::vector<PortRecord> read_in_ports(const Json& clip);

// Kind and unit of any path of a clip, following in-ports; callers pass depth 0.
[[nodiscard]] tl::expected<LinkEndpoint, LinkRefusal> resolve_link_endpoint(const ParamCatalogue& catalogue,
                                                                            const Json& scene, std::string_view clip_id,
                                                                            std::string_view path, int depth = 0);

// Every port and link of the scene as edges between "<clip>/<axis>" nodes.
[[nodiscard]] std::vector<WireEdge> scene_wire_edges(const Json& scene);

// The first refusal of a proposed parameter link on one clip, or none when it may be made.
[[nodiscard]] std::optional<LinkRefusal> check_link_endpoints(const ParamCatalogue& catalogue, Json& scene,
                                                              std::string_view clip_id, std::string_view from,
                                                              std::string_view to);
[[nodiscard]] bool link_would_cycle(const Json& scene, std::string_view clip_id, std::string_view from,
                                    std::string_view to);
// Nodes whose stored wire closes a loop with the wires before it.
[[nodiscard]] std::set<std::string> broken_wire_nodes(const Json& scene);
// "Missing", "Cycle" or the empty text for a live port.
[[nodiscard]] std::string in_port_status(const ParamCatalogue& catalogue, const Json& scene, std::string_view clip_id,
                                         std::string_view port_id);

[[nodiscard]] bool stagger_drives_param(const Json& clip, std::string_view path);
[[nodiscard]] bool axes_driven_elsewhere(const std::vector<LinkPair>& links, std::string_view to,
                                         const std::vector<std::string>& axes);
[[nodiscard]] bool transform_param_keyed(const Json& clip, std::string_view entry_id, std::string_view param);
[[nodiscard]] bool scale_companion_keyed(const Json& clip, std::string_view path);

}  // namespace lt::engine
