#pragma once
// Small scenes for the scene draw: a 200 x 100 composition drawn 1:1 into a 200 x 100 target on the
// software adapter, with helpers that write the stored JSON of shapes, groups and masks.
#include <gtest/gtest.h>

#include <string>

#include "lt/app/canvas_draw/draw_scope.hpp"
#include "lt/app/render/draw.hpp"
#include "render/gpu_fixture.hpp"

namespace lt::app::testing {

// A square of side 0.2 of the width (40 px), centred at (cx, cy), filled with rgb.
inline std::string square(const std::string& id, const std::string& rgb, const std::string& more = "",
                          const std::string& props = "", const std::string& entries = "", double side = 0.2) {
  return R"({"id":")" + id + R"(","objectType":"shape","duration":10)" + more +
         R"(,"containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]},
         "source":{"entries":[{"id":"g","cap":"shape.geometry_rectangle"},{"id":"f","cap":"shape.fill"}]},
         "effects":{"entries":[)" + entries + R"(]}},
         "properties":{"src.e_src_shape_geometry_rectangle_1.width":{"static":)" + std::to_string(side) + R"(},
         "src.e_src_shape_geometry_rectangle_1.height":{"static":)" + std::to_string(side) + R"(},
         "src.f.color":{"static":[)" + rgb + "]}" + (props.empty() ? "" : "," + props) + "}}";
}

inline std::string track(const std::string& id, const std::string& clips, const std::string& more = "") {
  return R"({"id":")" + id + R"(")" + more + R"(,"clips":[)" + clips + "]}";
}

// Deep enough for groups nested past the draw's own nesting guard (each group level is four JSON levels).
inline constexpr int kSceneTextDepth = 4096;

inline engine::SceneModel scene_of(const std::string& tracks, const std::string& extra = "") {
  const auto parsed = parse_json(R"({"timelineWidth":200,"timelineHeight":100)" + extra + R"(,"tracks":[)" + tracks +
                                     "]}",
                                 kSceneTextDepth);
  EXPECT_TRUE(parsed) << parsed.error();
  if (!parsed) return engine::SceneModel{};
  auto scene = engine::read_scene_model(*parsed);
  EXPECT_TRUE(scene);
  return scene ? *scene : engine::SceneModel{};
}

class SceneDrawTest : public render::testing::GpuTest {
 public:
  // Draws the scene's frame and reads it back; the report stays for the test to read.
  std::vector<float> draw(const engine::SceneModel& scene, double frame = 0, FontCatalogue* fonts = nullptr) {
    report = {};
    render::RenderTarget target = render::take_pooled_target(r(), 200, 100);
    render::clear_target(r(), target);
    const DrawScope scope{r(), scene, {}, fonts, report, false};
    draw_composition(scope, target, scene, frame, ScopeView{200, 100, 0, 0});
    auto px = pixels(target);
    render::recycle_target(r(), std::move(target));
    return px;
  }
  static std::array<float, 4> px(const std::vector<float>& picture, uint32_t x, uint32_t y) {
    return at(picture, 200, x, y);
  }

  DrawReport report;
};

}  // namespace lt::app::testing
