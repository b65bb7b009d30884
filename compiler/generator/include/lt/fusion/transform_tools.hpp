#pragma once
// The tools that place an object: its own Transform with keyed size, mirror, angle, centre and
// pivot; the copies of its rendered image; and the transforms of its parents.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

// The expression that drives a parameter ("scale_x", "angle", "pos_x", "pivot"), or none. The
// pivot is asked with its still point as "pivot:{x}:{y}".
using WireLookup = std::function<std::optional<std::string>(const std::string& param)>;

// The modifier tools followed by the Transform named `name` reading `input`.
[[nodiscard]] std::string write_transform_keys(const std::string& name, const std::string& input, const Json& object,
                                               const WireLookup& wires = {});

struct PlacedTools {
  std::string text;
  std::string output;
};

// Copies 1.. of the object's rendered image merged over copy 0; nothing for "geometry" copies or
// fewer than two records.
[[nodiscard]] std::optional<PlacedTools> write_copy_tools(const Json& object, const std::string& base,
                                                          const std::string& input);

// Parent transforms, direct parent first, at most 32. A parent without a Transform of its own (an
// adjustment object) is left out of the chain with a warning, so no expression names a missing tool.
[[nodiscard]] PlacedTools write_parent_chain(const Json& objects, const std::unordered_map<std::string, size_t>& index,
                                             size_t position, const std::string& prefix, const std::string& input,
                                             std::vector<std::string>& warnings);

}  // namespace lt::fusion
