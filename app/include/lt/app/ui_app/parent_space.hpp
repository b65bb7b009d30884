#pragma once
// Placement arithmetic of parented objects: carrying a placement out through its ancestors, or into a
// new parent's space. x is stretched by the aspect (width over height) before rotating and shrunk after,
// so a rotation is a true rotation in pixels.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

struct Placement {
  double x = 0.5;
  double y = 0.5;
  double scale_x = 1;
  double scale_y = 1;
  double anchor_x = 0;
  double anchor_y = 0;
  double rotation = 0;  // degrees
};

// The parent id of the first object with the id; none when it has none or no object has the id.
[[nodiscard]] std::optional<std::string> parent_id_of(const std::vector<const engine::ClipModel*>& objects,
                                                      std::string_view id);
// Ancestors nearest first.
[[nodiscard]] Placement compose_parent_chain(Placement placement, double aspect,
                                             const std::vector<Placement>& ancestors);
[[nodiscard]] Placement into_parent_space(Placement placement, double aspect,
                                          const std::optional<Placement>& old_parent, const Placement& new_parent);

// Turns a copy of a Boolean's clip into the clip of one released operand.
[[nodiscard]] Result<void> release_operand_into_clip(Json& clip, std::string_view label, bool visible,
                                                     const Json& geometry);

}  // namespace lt::app
