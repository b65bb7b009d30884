#pragma once
// The style a creation run gives the object it has just made: CSS-like design keys ({"stroke": "#fff",
// "strokeWidth": "2px"}), each set on the active object as property.set sets it.
#include <optional>
#include <string>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// None when every key applied (or already had that value); otherwise the first refusal. A style that is
// not an object refuses.
[[nodiscard]] std::optional<std::string> apply_object_style(App& app, const Json& style);

}  // namespace lt::app
