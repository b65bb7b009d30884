#include <benchmark/benchmark.h>

#include <string>

#include "lt/app/compile/kelve/kelve_compiler.hpp"
#include "lt/app/fonts/installed_font_catalogue.hpp"

namespace {

using lt::Json;

Json keyed(double from, double to, double span) {
  return Json{{"keyframes", Json::array({Json{{"frame", 0.0}, {"value", from}, {"easing", "Linear"}},
                                         Json{{"frame", span}, {"value", to}, {"easing", "S-curve"}}})}};
}

// One object of a 10 s composition: shapes with a fill, stroke, keys and a blur; every fifth a text;
// every tenth a mask on its track; neighbours joined by a dissolve.
Json object_clip(int index) {
  const std::string id = "clip_" + std::to_string(index);
  const std::string placement = "p_" + std::to_string(index);
  Json clip = {{"id", id}, {"left", (index % 10) * 30.0}, {"duration", 60.0}, {"sourceIn", 0.0}};
  Json properties = {
      {"tr." + placement + ".position",
       Json{{"keyframes",
             Json::array({Json{{"frame", 0.0}, {"value", Json::array({0.2, 0.5})}, {"easing", "Ease out"}},
                          Json{{"frame", 45.0}, {"value", Json::array({0.8, 0.5})}, {"easing", "Linear"}}})}}},
      {"tr." + placement + ".rotation", keyed(0, 90, 60)},
      {"tr." + placement + ".scaleUniform", keyed(1, 1.5, 30)},
      {"fx.blur_" + std::to_string(index) + ".size", keyed(0, 6, 20)},
  };
  Json effects = Json::array({Json{{"id", "blur_" + std::to_string(index)}, {"cap", "blur"}}});
  Json source = Json::array();
  if (index % 5 == 0) {
    clip["objectType"] = "text";
    clip["text"] = "Title " + std::to_string(index);
    source.push_back(Json{{"id", "fill_" + std::to_string(index)}, {"cap", "text.fill"}});
    properties["src.fill_" + std::to_string(index) + ".color"] = Json{{"static", Json::array({1, 1, 1})}};
  } else {
    clip["objectType"] = "shape";
    clip["shape"] = {{"kind", index % 2 ? "rectangle" : "star"}};
    source.push_back(Json{{"id", "geometry_rectangle_" + std::to_string(index)}, {"cap", "shape.geometry"}});
    source.push_back(Json{{"id", "fill_" + std::to_string(index)}, {"cap", "shape.fill"}});
    source.push_back(Json{{"id", "stroke_" + std::to_string(index)}, {"cap", "shape.stroke"}});
    properties["src.geometry_rectangle_" + std::to_string(index) + ".width"] = keyed(0.1, 0.3, 40);
    properties["src.fill_" + std::to_string(index) + ".color"] = keyed(0, 1, 20);
    properties["src.stroke_" + std::to_string(index) + ".width"] = Json{{"static", 3}};
  }
  if (index % 10 == 9) {
    clip["isMask"] = true;
    clip["maskTargets"] = Json::array({Json{{"trackId", "track_" + std::to_string(index / 10)}}});
  }
  if (index % 10 != 0 && index % 10 != 9) {
    clip["transitionIn"] = {{"id", "tr_" + std::to_string(index)},
                            {"type", "dissolve"},
                            {"frames", 10},
                            {"a", "clip_" + std::to_string(index - 1)}};
  }
  clip["containers"] = {
      {"transform", {{"entries", Json::array({Json{{"id", placement}, {"cap", "transform.placement"}}})}}},
      {"source", {{"entries", source}}},
      {"effects", {{"entries", effects}}}};
  clip["properties"] = properties;
  return clip;
}

lt::engine::SceneModel composition(int objects) {
  Json tracks = Json::array();
  for (int t = 0; t * 10 < objects; ++t) {
    Json clips = Json::array();
    for (int k = t * 10; k < std::min(objects, t * 10 + 10); ++k) clips.push_back(object_clip(k));
    tracks.push_back(Json{{"id", "track_" + std::to_string(t)}, {"clips", clips}});
  }
  return *lt::engine::read_scene_model(Json{{"sceneFps", 30}, {"duration", 300}, {"tracks", tracks}});
}

void BM_KelveCompile500Objects(benchmark::State& state) {
  const auto scene = composition(500);
  lt::app::FontCatalogue fonts;
  fonts.ensure_font_catalogue();
  for (auto _ : state) {
    auto result = lt::app::kelve::kelve_comp(scene, fonts);
    benchmark::DoNotOptimize(lt::app::kelve::build_kelve_payload(scene, result));
  }
}
BENCHMARK(BM_KelveCompile500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
