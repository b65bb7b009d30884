#pragma once
// Connecting and cutting parameter links on a clip. The document operations answer an
// EditOutcome whose sentence is the bare name of a LinkRefusal kind; the link service runs the
// full endpoint checks first and answers the kind itself. A refused edit changes nothing.
//
//   paramLinks: [{"from": "tr.t.rotation", "to": "fx.b.size", "mul": 1.0, "add": 0.0}]
//   connecting another link to fx.b.size replaces that one, so one link drives each path.
#include <optional>
#include <string_view>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/engine/links/link_checks.hpp"

namespace lt::engine {

// Adds the link {from, to, mul, add}, replacing the clip's links to the same path. Refusals:
// "Self", "Type", "Missing", "Locked", "Busy", "Cycle".
[[nodiscard]] EditOutcome link_clip_params(Json& scene, std::string_view clip_id, std::string_view from,
                                           std::string_view to, double mul, double add);
// Removes every link that drives the path: done, or "Missing" / "Locked".
[[nodiscard]] EditOutcome remove_param_links_to(Json& scene, std::string_view clip_id, std::string_view to);

[[nodiscard]] std::optional<LinkRefusal> connect_param_link(const ParamCatalogue& catalogue, Json& scene,
                                                            std::string_view clip_id, std::string_view from,
                                                            std::string_view to, double mul, double add);
// Sets the factor and offset of the link that drives `to`.
[[nodiscard]] std::optional<LinkRefusal> set_param_link_mul_add(Json& scene, std::string_view clip_id,
                                                                std::string_view to, double mul, double add);
[[nodiscard]] std::optional<LinkRefusal> cut_param_link(Json& scene, std::string_view clip_id, std::string_view to);

}  // namespace lt::engine
