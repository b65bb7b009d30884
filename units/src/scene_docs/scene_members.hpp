#pragma once
// Small pieces the scene document readers share.
#include <string_view>

namespace lt::units {

// Extension members are named "x-" followed by anything (the name may be just "x-").
[[nodiscard]] inline bool is_extension_name(std::string_view name) { return name.starts_with("x-"); }

}  // namespace lt::units
