#pragma once
// Static reads of a clip's short parameters, and the override object of a comp instance.
#include <optional>
#include <string_view>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::engine {

// True when the property under the name's key is keyed, or, for scaleX/scaleY kept inside the
// scale pair, when that pair is keyed.
[[nodiscard]] bool param_is_animated(const Json& clip, std::string_view name);
// The `static` number under the name's key; for scaleX/scaleY kept inside the scale pair, that
// element of the pair's static.
[[nodiscard]] std::optional<double> param_static_number(const Json& clip, std::string_view name);

// The comp instance for editing its overrides, or the refusal. Nothing is written: its
// `faceOverrides`, when present, is an object, and the caller adds it only when it writes one.
[[nodiscard]] tl::expected<Json*, std::string_view> find_override_instance(Json& scene, std::string_view clip_id);

}  // namespace lt::engine
