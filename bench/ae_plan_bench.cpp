#include <benchmark/benchmark.h>

#include "layers/layer_records.hpp"
#include "lt/ae/plan_entry.hpp"
#include "motion/ease_fit.hpp"
#include "motion/motion_tracks.hpp"
#include "plan/plan_build.hpp"
#include "plan/plan_colour.hpp"
#include "tracks/param_tracks.hpp"

namespace {

using lt::Json;

// A composition of 300 layers: curved position paths measured at another aspect (ease refits),
// mismatched scale keys (baked), keyed gradient colours, a glow (colour-managed, built twice).
Json payload_of_300_layers() {
  Json objects = Json::array();
  for (int i = 0; i < 300; ++i) {
    const double x = (i % 20) / 20.0;
    const double y = (i / 20) / 15.0;
    Json path = Json::array();
    for (int k = 0; k < 3; ++k) {
      path.push_back({{"frame", k * 30},
                      {"value", {x + 0.1 * k, y + 0.05 * (k % 2)}},
                      {"spatial_in", {-0.05, 0.02}},
                      {"spatial_out", {0.05, -0.02}},
                      // Every 30th layer was measured at another aspect, so its spans are refitted.
                      {"arc_aspect", i % 30 == 0 ? 1.0 : 1920.0 / 1080.0},
                      {"ease_handles", {0.42, 0.0, 0.58, 1.0}}});
    }
    objects.push_back(
        {{"id", "clip_" + std::to_string(i)},
         {"kind", "shape"},
         {"start_frame", i % 10},
         {"duration_frames", 90},
         {"center_path_keyframes", path},
         {"scale_x_keyframes", {{{"frame", 0}, {"value", 1}}, {{"frame", 60}, {"value", 1.5}}}},
         {"scale_y_keyframes", {{{"frame", 0}, {"value", 1}}, {{"frame", 45}, {"value", 0.5}}}},
         {"gradient_keyframes",
          {{{"frame", 0}, {"value", {1, 0, 0}}}, {{"frame", 90}, {"value", {0, 0, 1}}, {"easing", "S-curve"}}}}});
  }
  return {{"frame_width", 1920}, {"frame_height", 1080}, {"fps", 30}, {"clip_duration", 120}, {"objects", objects}};
}

class GradientGlowBuilder final : public lt::ae::PlanObjectBuilder {
 public:
  [[nodiscard]] std::optional<Json> build_layer(const Json& object, const lt::ae::PlanFrame& frame,
                                                lt::ae::PlanBuild& build, std::size_t) const override {
    const double start = object["start_frame"].get<double>();
    const auto colour =
        lt::ae::build_vector_plan_track(&object["gradient_keyframes"], start, [](const std::vector<double>& v) {
          std::vector<double> out;
          for (const double c : v) out.push_back(lt::ae::plan_colour_channel(c));
          return out;
        });
    Json layer = {{"id", object["id"]},
                  {"type", "shape"},
                  {"in", start},
                  {"out", start + 90},
                  {"transform", lt::ae::build_motion_tracks(frame, object, start, &build.report)},
                  {"shape",
                   {{"fill",
                     {{"gradient", {{"stops", Json::array()}, {"radial", true}, {"reach", 300}}},
                      {"color_track", colour.value_or(Json())}}}}},
                  {"effects", {{{"helper", "glow"}, {"room", 40}}, {{"helper", "vignette"}, {"solid", 2000}}}}};
    return layer;
  }
};

void BM_PlanOf300LayersColourManaged(benchmark::State& state) {
  const Json payload = payload_of_300_layers();
  const GradientGlowBuilder builder;
  for (auto _ : state) {
    Json plan = lt::ae::build_ae_plan(payload, "Bench", lt::ae::no_installed_fonts(), builder);
    benchmark::DoNotOptimize(plan);
  }
}
// The first iteration refits the curved spans; later ones find the fits remembered.
BENCHMARK(BM_PlanOf300LayersColourManaged)->Unit(benchmark::kMillisecond)->Iterations(5);

// One refit of a span never seen before: the cost a plan pays once per distinct curved span.
void BM_EaseRefitOfANewSpan(benchmark::State& state) {
  double shift = 0.0;
  for (auto _ : state) {
    shift += 0.001;
    const lt::ae::CubicSpan span{lt::ae::Point2{shift, 0}, lt::ae::Point2{0.5, 0}, lt::ae::Point2{0.5, 1},
                                 lt::ae::Point2{1, 1}};
    benchmark::DoNotOptimize(lt::ae::fit_ease_to_aspect(span, {0.42, 0, 0.58, 1}, 1.0, 1920, 1080));
  }
}
BENCHMARK(BM_EaseRefitOfANewSpan)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
