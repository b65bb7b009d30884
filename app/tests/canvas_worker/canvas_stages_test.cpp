// The canvas picture's draft sizes, shrink count and post stages, and the draft decision.
#include <gtest/gtest.h>

#include "canvas_draw/scene_fixture.hpp"
#include "lt/app/canvas_worker/canvas_draft.hpp"
#include "lt/app/canvas_worker/canvas_stages.hpp"

namespace lt::app {
namespace {

CanvasRenderParams params(std::uint32_t w, std::uint32_t h, std::uint32_t k, bool full) {
  CanvasRenderParams p;
  p.render_width = w;
  p.render_height = h;
  p.supersample = k;
  p.full_quality = full;
  return p;
}

TEST(CanvasStages, DraftSizesAndHalvings) {
  struct Case {
    CanvasRenderParams p;
    std::uint32_t w, h, k;
  };
  const std::vector<Case> cases{
      {params(3840, 2160, 2, false), 960, 540, 1},
      {params(100, 100, 2, false), 100, 100, 2},
      {params(3840, 2160, 2, true), 3840, 2160, 2},
  };
  for (const Case& c : cases) {
    const RenderSize size = draft_render_size(c.p);
    EXPECT_EQ(size.width, c.w);
    EXPECT_EQ(size.height, c.h);
    EXPECT_EQ(size.factor, c.k);
  }
  EXPECT_EQ(shrink_halvings(1920, 1080, 400, 225), 2u);
  EXPECT_EQ(shrink_halvings(15, 15, 1, 1), 0u);
  EXPECT_EQ(shrink_halvings(1920, 1080, 0, 225), 0u);
  EXPECT_EQ(shrink_halvings(1920, 1080, 1920, 1080), 0u);
}

TEST(CanvasDraft, DraftsOnlyWhileTheViewMovesAndFullPicturesAreDear) {
  using namespace std::chrono_literals;
  CanvasDraftState state = make_canvas_draft_state();
  const CanvasClock::time_point t0{};
  CanvasViewGroup view{};
  EXPECT_TRUE(canvas_draft_decision(state, view, t0));  // not enabled: full quality
  state.enabled = true;
  EXPECT_TRUE(canvas_draft_decision(state, view, t0));  // nothing moved yet
  view[0] = 1;
  EXPECT_FALSE(canvas_draft_decision(state, view, t0 + 10ms));  // moved, cost unknown: draft
  record_full_frame_cost(state, 12);
  view[0] = 2;
  EXPECT_FALSE(canvas_draft_decision(state, view, t0 + 20ms));
  EXPECT_TRUE(canvas_draft_decision(state, view, t0 + 120ms));  // 100 ms after the last change
  state.full_frame_cost = 8;
  view[0] = 3;
  EXPECT_TRUE(canvas_draft_decision(state, view, t0 + 130ms));  // cheap pictures never draft
  CanvasDraftState costs;
  for (float t : {20.0f, 10.0f, 30.0f}) record_full_frame_cost(costs, t);
  EXPECT_EQ(costs.full_frame_cost, 20.0f);
}

TEST(CanvasDraft, FontPreviewReplacesOnlyATopLevelObject) {
  auto scene = testing::scene_of(testing::track("t", R"({"id":"a","objectType":"text","textProps":{"font":"Inter"}},
      {"id":"g","objectType":"group","tracks":[{"id":"i","clips":[{"id":"b","objectType":"text","textProps":{"font":"Inter"}}]}]})"));
  const auto top = apply_font_preview(scene, {"a", "DejaVu Sans", "Bold"});
  EXPECT_EQ(top.tracks[0].clips[0].font, "DejaVu Sans");
  EXPECT_EQ(top.tracks[0].clips[0].style, "Bold");
  EXPECT_EQ(scene.tracks[0].clips[0].font, "Inter");
  const auto inner = apply_font_preview(scene, {"b", "DejaVu Sans", "Bold"});
  EXPECT_EQ(inner.tracks[0].clips[1].tracks[0].clips[0].font, "Inter");
}

using CanvasPostStages = testing::SceneDrawTest;

TEST_F(CanvasPostStages, ResolveGradeAndShrink) {
  // 128 x 64 rendered at factor 2: resolved to 64 x 32, graded, shown in a 16 x 8 area: one halving.
  CanvasRenderParams p = params(128, 64, 2, true);
  p.display_width = 16;
  p.display_height = 8;
  render::RenderTarget rendered = render::take_pooled_target(r(), 128, 64);
  render::fill_target(r(), rendered, {0.5f, 0.25f, 0, 0.5f});
  render::RenderTarget picture = canvas_post_stages(r(), std::move(rendered), p);
  EXPECT_EQ(picture.width, 32u);
  EXPECT_EQ(picture.height, 16u);
  const auto px = pixels(picture);
  const auto c = at(px, 32, 10, 10);
  EXPECT_NEAR(c[3], 0.5f, 2e-3f);
  EXPECT_GT(c[0], c[1]);
  render::recycle_target(r(), std::move(picture));
  render::RenderTarget clear = render::take_pooled_target(r(), 64, 64);
  render::clear_target(r(), clear);
  render::RenderTarget graded = canvas_post_stages(r(), std::move(clear), params(64, 64, 1, true));
  render::testing::expect_rgba_near(at(pixels(graded), 64, 5, 5), {0, 0, 0, 0});
  render::recycle_target(r(), std::move(graded));
}

TEST_F(CanvasPostStages, RenderStagePlacesTheCompositionInThePasteboard) {
  const auto scene = testing::scene_of(testing::track("t", testing::square("a", "1,0,0", "", "", "", 1.0)),
                                       R"(,"timelineWidth":32,"timelineHeight":32)");
  CanvasRenderParams p = params(32, 32, 1, true);
  p.pasteboard_scale = 2;
  auto [target, report] = canvas_render_stage(r(), scene, p, {}, nullptr);
  EXPECT_EQ(target.width, 64u);
  const auto px = pixels(target);
  render::testing::expect_rgba_near(at(px, 64, 32, 32), {1, 0, 0, 1});
  render::testing::expect_rgba_near(at(px, 64, 4, 4), {0, 0, 0, 0});
  EXPECT_EQ(report.drawn, 1u);
  render::recycle_target(r(), std::move(target));
}

}  // namespace
}  // namespace lt::app
