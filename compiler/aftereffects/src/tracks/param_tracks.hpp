#pragma once
// Tracks of properties that depend on several payload parameters, and arithmetic on tracks.
#include <functional>
#include <optional>
#include <vector>

#include "tracks/bake_range.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {

using ValuesMapper = std::function<std::vector<double>(const std::vector<double>& values)>;
using FactorMapper = std::function<std::vector<double>(const std::vector<double>& values, double fx, double fy)>;

// One optional key list and one static value per parameter, index for index.
struct ParamInputs {
  std::vector<const Json*> keys;
  std::vector<double> statics;
};

// Static when nothing is keyed, the parameter's own keys when one is, else a linear resampling
// over the union of key frames.
[[nodiscard]] Json build_param_track(double fps, double frame_offset, const ParamInputs& inputs,
                                     const ValuesMapper& mapper);

// One key list of numbers or lists of numbers, baked one linear key per whole frame along the
// keys' eases; none when the list is unusable.
[[nodiscard]] std::optional<Json> build_vector_plan_track(const Json* keys, double frame_offset,
                                                          const ValuesMapper& mapper, const BakeCap& cap = {});

// Multiplies values and ease speeds component by component.
void scale_track_values(Json& track, const std::vector<double>& factors);

struct FactorPair {
  const Json* x = nullptr;
  const Json* y = nullptr;
};

// A parameter track with two extra factors: folded in while both are constant, baked per frame
// once either varies.
[[nodiscard]] Json combine_param_tracks(double fps, double frame_offset, const ParamInputs& inputs,
                                        std::optional<FactorPair> factors, const FactorMapper& mapper,
                                        const BakeCap& cap = {});

[[nodiscard]] std::vector<double> collect_key_frames(const Json* keys);
[[nodiscard]] std::vector<double> collect_key_values(const Json* keys);

// The inner mapper of `combine_param_tracks` with factors 1 and 1, or with fixed factors.
[[nodiscard]] ValuesMapper unit_factor_mapper(const FactorMapper& inner);
[[nodiscard]] ValuesMapper sampled_factor_mapper(const FactorMapper& inner, double fx, double fy);

}  // namespace lt::ae
