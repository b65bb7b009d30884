#pragma once
// Edits of the wiring stored in the document: in-ports that read another clip's value. Every
// check runs before the first write, so a refused edit changes nothing. The caller records the
// undo snapshot and refreshes derived state afterwards.
//
//   c2.inPorts: [{"id": "n1", "name": "rotation", "clip": "c1", "path": "tr.t.rotation"}]
//   c2.paramLinks: [{"from": "in.n1", "to": "tr.t.scaleX", ...}]   reads c1's rotation
#include <optional>
#include <string>
#include <string_view>

#include "lt/engine/links/link_checks.hpp"

namespace lt::engine {

struct InPortResult {
  std::string port_id;
  bool created = false;  // false when a port already read that source
  friend bool operator==(const InPortResult&, const InPortResult&) = default;
};

[[nodiscard]] tl::expected<InPortResult, LinkRefusal> add_in_port(const ParamCatalogue& catalogue, Json& scene,
                                                                  std::string_view source_clip_id,
                                                                  std::string_view source_path,
                                                                  std::string_view receiving_clip_id,
                                                                  const std::optional<std::string>& name);
// Points a port at another source; its id and name stay.
[[nodiscard]] std::optional<LinkRefusal> set_in_port_source(const ParamCatalogue& catalogue, Json& scene,
                                                            std::string_view receiving_clip_id,
                                                            std::string_view port_id, std::string_view source_clip_id,
                                                            std::string_view source_path);
// Removes the port and the links that read it (or one of its axes).
[[nodiscard]] std::optional<LinkRefusal> remove_in_port(Json& scene, std::string_view clip_id,
                                                        std::string_view port_id);

}  // namespace lt::engine
