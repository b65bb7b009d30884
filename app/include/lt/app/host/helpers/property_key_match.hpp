#pragma once
// Whether a property key typed by a user or an agent names a parameter row.
#include <string_view>

#include "lt/engine/read_model/clip_model.hpp"

namespace lt::app {

struct ParamRowKeys {
  std::string_view property_key;  // prefix.entry.param
  std::string_view param_name;
  std::string_view member_path;   // the document member the row edits ("easing", "customEase" ...)
};

// True when the trimmed key is the row's key, name or member path; ends the row's key after a "."; resolves
// on the clip (when given) to the row's key ("position" asks for "center"); or is one of the aliases
// x/y/center/position (position, center) and angle/rotate/rotation (rotation) of the row's key or name.
[[nodiscard]] bool property_key_matches(const engine::ClipModel* clip, const ParamRowKeys& row, std::string_view key);

}  // namespace lt::app
