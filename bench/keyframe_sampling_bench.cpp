#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "lt/engine/animation/sampling.hpp"

namespace {

using lt::Json;
using lt::engine::Keyframe;

// One parameter of each kind the canvas samples every frame: linear numbers, eased colours and
// curved position spans (by arc length).
Json parameter_keys(int index) {
  Json keys = Json::array();
  for (int k = 0; k < 4; ++k) {
    double frame = k * 30.0;
    double offset = index * 0.01 + k;
    Json key = {{"frame", frame}};
    switch (index % 3) {
      case 0:
        key["value"] = offset * 10.0;
        key["easing"] = "Linear";
        break;
      case 1:
        key["value"] = Json::array({offset * 0.1, 0.5, 1.0 - offset * 0.05, 1.0});
        key["easing"] = "S-curve";
        break;
      default:
        key["value"] = Json::array({offset * 100.0, offset * 40.0});
        key["easing"] = "Ease out";
        key["spatialIn"] = Json::array({-20.0 - index * 0.001, 35.0});
        key["spatialOut"] = Json::array({20.0, -35.0 + index * 0.001});
        break;
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

void BM_TenThousandParametersAtOneFrame(benchmark::State& state) {
  std::vector<Json> parameters;
  for (int i = 0; i < 10000; ++i) parameters.push_back(parameter_keys(i));
  for (auto _ : state) {
    for (const Json& keys : parameters) benchmark::DoNotOptimize(lt::engine::evaluate_property_at(keys, 47.5));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandParametersAtOneFrame)->Unit(benchmark::kMillisecond);

void BM_TenThousandTypedParametersAtOneFrame(benchmark::State& state) {
  std::vector<std::vector<Keyframe>> parameters;
  for (int i = 0; i < 10000; ++i) parameters.push_back(lt::engine::keyframes_from_json(parameter_keys(i)));
  for (auto _ : state) {
    for (const auto& keys : parameters) benchmark::DoNotOptimize(lt::engine::sample_keyframes_at(keys, 47.5));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandTypedParametersAtOneFrame)->Unit(benchmark::kMillisecond);

// One long keyed track (a recorded motion) sampled at many frames. With its order found once the
// segment search must not walk the list; without it (second argument 0) each sample walks to its
// segment, the cost of taking the first matching segment of a list that may be unsorted.
void BM_LongKeyedTrack(benchmark::State& state) {
  Json keys = Json::array();
  const auto count = static_cast<int>(state.range(0));
  for (int k = 0; k < count; ++k) {
    keys.push_back({{"frame", k * 2.0}, {"value", k % 7}, {"easing", k % 2 ? "Ease in" : "Linear"}});
  }
  const auto order = state.range(1) ? lt::engine::key_order(keys) : lt::engine::KeyOrder::unknown;
  double frame = 0.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lt::engine::evaluate_property_at(keys, frame, lt::engine::ScalarHint::unset, order));
    frame += 7.5;
    if (frame > count * 2.0) frame = 0.25;
  }
}
BENCHMARK(BM_LongKeyedTrack)->Args({100, 1})->Args({100000, 1})->Args({100, 0})->Args({100000, 0});

// Each kind alone (0 linear numbers, 1 eased colours, 2 curved positions), 3,333 parameters.
void BM_OneKindOfParameter(benchmark::State& state) {
  std::vector<Json> parameters;
  for (int i = 0; i < 9999; ++i) {
    if (i % 3 == state.range(0)) parameters.push_back(parameter_keys(i));
  }
  for (auto _ : state) {
    for (const Json& keys : parameters) benchmark::DoNotOptimize(lt::engine::evaluate_property_at(keys, 47.5));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(parameters.size()));
}
BENCHMARK(BM_OneKindOfParameter)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
