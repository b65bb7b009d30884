// Compiling a 500-object kelve payload into Fusion tool text: keyed transforms, parents, copies,
// gates, blend splines, effect graphs, and text objects through a stand-in text writer.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "lt/fusion/compile_fusion.hpp"
#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/scene.hpp"

namespace {

using lt::Json;

// Text objects become one Background each; the Text+ writer itself is measured elsewhere.
struct StandInText : lt::fusion::SceneEmitters {
  lt::fusion::SceneResult text_plus(const Json&, const std::string& base,
                                    const lt::fusion::FusionCompileSettings& settings,
                                    lt::fusion::FusionWarnings&) const override {
    return lt::fusion::FusionSceneOutput{lt::fusion::write_background_tool(base + "Text", settings), base + "Text"};
  }
};

Json keys(double from, double to, int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"frame", i * 10},
                    {"value", from + (to - from) * i / (count - 1)},
                    {"easing", i % 2 ? "Ease out" : "S-curve"}});
  }
  return list;
}

Json payload(int objects) {
  Json list = Json::array();
  for (int i = 0; i < objects; ++i) {
    Json object{{"id", fmt::format("clip_{}", i)},
                {"kind", i % 5 == 0 ? "null" : "text"},
                {"start_frame", i % 30},
                {"duration_frames", 60},
                {"center_x_keyframes", keys(0.2, 0.8, 4)},
                {"center_y_keyframes", keys(0.5, 0.4, 4)},
                {"size_keyframes", keys(1, -1.5, 3)},
                {"angle_keyframes", keys(0, 90, 3)},
                {"anchor", {0.25, 0.75}}};
    if (i % 3 == 0) object["blend_keyframes"] = keys(0, 1, 3);
    if (i % 4 == 1) object["node_graph"] = Json{{"nodes", Json::array({{{"id", "blur"}, {"type", "blur"}}})}};
    if (i % 7 == 2) object["copies"] = Json::array({Json::object(), {{"dx", 0.1}}, {{"dx", 0.2}, {"opacity", 0.5}}});
    if (i > 0 && i % 6 == 0) object["parent_id"] = fmt::format("clip_{}", i - 5);
    if (i % 9 == 4) object["apply_mode"] = "Screen";
    list.push_back(std::move(object));
  }
  return list;
}

void BM_FusionCompile500(benchmark::State& state) {
  const Json objects = payload(500);
  lt::fusion::FusionCompileSettings settings;
  settings.clip_duration = 120;
  const StandInText emitters;
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = lt::fusion::compile_fusion(objects, settings, emitters);
    if (!out) {
      state.SkipWithError(out.error().c_str());
      return;
    }
    bytes = out->text.size();
    benchmark::DoNotOptimize(out->text.data());
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FusionCompile500)->Unit(benchmark::kMillisecond);

}  // namespace
