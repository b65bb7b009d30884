#pragma once
// Static reads of a clip's short parameters, and the override object of a comp instance.
#include <optional>
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::engine {

// True when the property under the name's key is keyed, or, for one axis of a pair (centerX,
// centerY, scaleX, scaleY), when the pair is keyed.
[[nodiscard]] bool is_param_animated(const Json& clip, std::string_view name);
// The `static` number under the name's key, or for an axis, that element of the pair's static.
[[nodiscard]] std::optional<double> param_static_number(const Json& clip, std::string_view name);

// The instance's `faceOverrides` object for editing (added empty when missing), or the refusal.
[[nodiscard]] tl::expected<Json*, std::string_view> instance_face_overrides(Json& scene, std::string_view clip_id);

}  // namespace lt::engine
