#pragma once
// The three-copy chromatic route: per colour channel, the copy's scale and offset tracks.
#include <optional>
#include <string_view>

#include "plan/plan_build.hpp"
#include "tracks/param_tracks.hpp"

namespace lt::ae {

struct ChromaticContext {
  PlanFrame comp;
  double frame_offset = 0.0;
  const Json* node = nullptr;
  double amount = 0.0;
  double angle = 0.0;
  std::optional<FactorPair> factors;
};

// {"channel", "scale", "offset"} for one channel.
[[nodiscard]] Json build_fx_param_tracks(const ChromaticContext& c, std::string_view weight_param, double weight,
                                         std::string_view channel);
[[nodiscard]] ValuesMapper chromatic_scale_mapper(double width, double height);
[[nodiscard]] FactorMapper chromatic_offset_mapper(double width);
// Whether the two scale lists differ at any key frame of either (by more than 1e-4 relative).
[[nodiscard]] bool is_scale_non_uniform(const FactorPair& pair);

}  // namespace lt::ae
