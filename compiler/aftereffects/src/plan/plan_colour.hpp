#pragma once
// Colours of the plan: linear light while the second, colour-managed build runs, Rec.709-encoded
// otherwise. The flag is per thread, so builds on two threads never see each other's setting.
#include <array>
#include <optional>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::ae {

[[nodiscard]] bool plan_colour_managed();

// Sets the flag for the current scope and puts the previous setting back at its end.
class ColourManagedScope {
 public:
  explicit ColourManagedScope(bool managed);
  ~ColourManagedScope();
  ColourManagedScope(const ColourManagedScope&) = delete;
  ColourManagedScope& operator=(const ColourManagedScope&) = delete;

 private:
  bool previous_;
};

// One channel clamped to 0..1 and, unless the plan is colour-managed, Rec.709-encoded.
[[nodiscard]] double plan_colour_channel(double channel);

// A payload colour (a list whose first three elements are numbers) as three plan channels.
[[nodiscard]] std::optional<std::array<double, 3>> read_plan_colour(const Json* value);
[[nodiscard]] std::optional<std::array<double, 3>> read_plan_colour(const Json& value);

// The value mapper for colour keys: up to three channels of a list of numbers.
[[nodiscard]] std::optional<std::vector<double>> plan_colour_mapper(const Json& value);

}  // namespace lt::ae
