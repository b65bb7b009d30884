#include "plan/plan_colour.hpp"

#include <algorithm>
#include <cmath>

namespace lt::ae {
namespace {

thread_local bool colour_managed = false;

}  // namespace

bool plan_colour_managed() { return colour_managed; }

ColourManagedScope::ColourManagedScope(bool managed) : previous_(colour_managed) { colour_managed = managed; }
ColourManagedScope::~ColourManagedScope() { colour_managed = previous_; }

double plan_colour_channel(double channel) {
  // NaN clamps to 0 rather than travelling into the plan.
  const double c = std::isnan(channel) ? 0.0 : std::clamp(channel, 0.0, 1.0);
  if (colour_managed) return c;
  return c < 0.018 ? 4.5 * c : 1.099 * std::pow(c, 0.45) - 0.099;
}

std::optional<std::array<double, 3>> read_plan_colour(const Json* value) {
  if (value == nullptr || !value->is_array() || value->size() < 3) return std::nullopt;
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!(*value)[i].is_number()) return std::nullopt;
    out[i] = plan_colour_channel((*value)[i].get<double>());
  }
  return out;
}

std::optional<std::array<double, 3>> read_plan_colour(const Json& value) { return read_plan_colour(&value); }

std::optional<std::vector<double>> plan_colour_mapper(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<double> out;
  for (std::size_t i = 0; i < value.size() && i < 3; ++i) {
    if (!value[i].is_number()) return std::nullopt;
    out.push_back(plan_colour_channel(value[i].get<double>()));
  }
  return out;
}

}  // namespace lt::ae
