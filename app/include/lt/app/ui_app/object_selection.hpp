#pragma once
// Selecting objects by id before a command runs on them.
#include <span>
#include <string>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// Replaces the selection with the objects of the current editing scope that have these ids, in order (the
// first becomes the active object); objects on locked tracks and repeats are dropped. An id that is not in
// the scope refuses and leaves the selection alone: "no object with id {}", or, when the open
// composition holds it elsewhere, the sentence that says how to reach it.
[[nodiscard]] Result<void> select_objects_by_id(App& app, std::span<const std::string> ids);

}  // namespace lt::app
