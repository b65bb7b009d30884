// Object boxes at a frame: time windows, anchors and pivots, kinds, groups, text, and the kelve's
// uses (anchor pixels, adjustment regions).
#include <gtest/gtest.h>

#include <cmath>

#include "fonts/font_fixtures.hpp"
#include "lt/app/canvas_eval/object_boxes.hpp"

namespace lt::app {
namespace {

engine::SceneModel scene_of(const std::string& clips, const std::string& extra = "") {
  auto scene = engine::read_scene_model(*parse_json(R"({"timelineWidth":1920,"timelineHeight":1080)" + extra +
                                                    R"(,"tracks":[{"id":"t","clips":[)" + clips + "]}]}"));
  EXPECT_TRUE(scene);
  return scene ? *scene : engine::SceneModel{};
}

// A 0.2 x 0.1 rectangle (384 x 192 px) with the given placement properties.
std::string rect(const std::string& id, const std::string& placement, const std::string& extra = "") {
  return R"({"id":")" + id + R"(","objectType":"shape","duration":10)" + extra +
         R"(,"containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]},
         "source":{"entries":[{"id":"e_src_shape_geometry_rectangle_1","cap":"shape.geometry_rectangle"}]}},
         "properties":{"src.e_src_shape_geometry_rectangle_1.width":{"static":0.2},
         "src.e_src_shape_geometry_rectangle_1.height":{"static":0.1})" +
         (placement.empty() ? "" : "," + placement) + "}}";
}

FontFamilies inter_families() {
  FontFamilies families;
  std::uint64_t scanned = 0, skipped = 0;
  scan_font_files({testing::staged_inter()}, nullptr, families, scanned, skipped);
  return families;
}

std::optional<ObjectBox> box_of(const engine::SceneModel& scene, std::size_t i, double frame, double ppf = 1,
                                FontCatalogue* fonts = nullptr) {
  return object_box_at(scene.tracks[0].clips[i], &scene, ppf, frame, fonts, 1920, 1080);
}

TEST(ObjectBox, TimeWindowAndHiddenObjects) {
  const auto scene = scene_of(rect("a", "") + "," + rect("h", "", R"(,"hidden":true)") + "," +
                              rect("z", "", R"(,"duration":0,"left":5)"));
  EXPECT_TRUE(box_of(scene, 0, 9.5));
  EXPECT_FALSE(box_of(scene, 0, 10));
  EXPECT_FALSE(box_of(scene, 0, -0.5));
  EXPECT_FALSE(box_of(scene, 1, 0));
  // a duration of 0 still spans one frame; a ppf of 0 counts as 1
  EXPECT_TRUE(box_of(scene, 2, 5, 0));
  EXPECT_FALSE(box_of(scene, 2, 6, 0));
}

TEST(ObjectBox, AnchorMovesThePivotNotTheBox) {
  const auto scene = scene_of(rect("a", R"("tr.p.anchor":{"static":[1,0]})") + "," +
                              rect("r", R"("tr.p.anchor":{"static":[1,0]},"tr.p.rotation":{"static":90})"));
  const auto box = box_of(scene, 0, 0);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->cx, 960);
  EXPECT_FLOAT_EQ(box->cy, 540);
  EXPECT_FLOAT_EQ(box->hw, 192);
  EXPECT_FLOAT_EQ(box->hh, 96);
  EXPECT_FLOAT_EQ(box->pivot_x, 960 + 192);
  // turning about the right edge keeps the pivot and swings the centre below it
  const auto turned = box_of(scene, 1, 0);
  ASSERT_TRUE(turned);
  EXPECT_FLOAT_EQ(turned->pivot_x, 1152);
  EXPECT_NEAR(turned->cx, 1152, 1e-3);
  EXPECT_NEAR(turned->cy, 540 + 192, 1e-3);
  const auto placement = object_canvas_placement_at(&scene, scene.tracks[0].clips[1], 1, 0, 1920, 1080);
  ASSERT_TRUE(placement);
  // the anchor point (192, 0) stays where it was
  EXPECT_NEAR(placement->origin.first + 192 * placement->x_axis.first, 1152, 1e-3);
  EXPECT_NEAR(placement->origin.second + 192 * placement->x_axis.second, 540, 1e-3);
}

TEST(ObjectBox, KindsSizeTheirContent) {
  const auto scene = scene_of(
      R"({"id":"n","objectType":"null","duration":5},{"id":"adj","objectType":"adjustment","duration":5},
         {"id":"m","objectType":"media","duration":5},{"id":"bg","objectType":"shape","shape":{"kind":"background"},"duration":5},
         {"id":"nt","objectType":"nestedTimeline","nestedTimelineId":"tl_2","duration":5},
         {"id":"au","objectType":"audio","duration":5})");
  const auto null_box = object_box_at(scene.tracks[0].clips[0], &scene, 1, 0, nullptr, 960, 540);
  ASSERT_TRUE(null_box);
  EXPECT_FLOAT_EQ(null_box->hw * 2, 50);
  EXPECT_FLOAT_EQ(box_of(scene, 1, 0)->hh * 2, 1080);
  EXPECT_FLOAT_EQ(box_of(scene, 2, 0)->hw * 2, 0.4f * 1920);
  EXPECT_FALSE(box_of(scene, 3, 0));
  EXPECT_FALSE(box_of(scene, 4, 0));  // the nested composition is not attached
  EXPECT_FALSE(box_of(scene, 5, 0));
}

TEST(ObjectBox, GroupsUniteTheirChildrenOnEnabledTracks) {
  const std::string child_left = rect("c1", R"("tr.p.position":{"static":[0.25,0.5]})");
  const std::string child_right = rect("c2", R"("tr.p.position":{"static":[0.75,0.5]})");
  const auto scene = scene_of(
      R"({"id":"g","objectType":"group","duration":10,"containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]}},
          "properties":{"tr.p.scaleUniform":{"static":2}},
          "tracks":[{"id":"a","clips":[)" +
      child_left + "," + child_right + R"(]}]},
         {"id":"off","objectType":"group","duration":10,"tracks":[{"id":"b","enabled":false,"clips":[)" +
      rect("c3", "") + "]}]}");
  const auto group = scene.tracks[0].clips[0];
  const auto bounds = group_content_bounds_at(group, 1, 0, nullptr, 1920, 1080);
  ASSERT_TRUE(bounds);
  EXPECT_FLOAT_EQ(bounds->min_x, 480 - 192);
  EXPECT_FLOAT_EQ(bounds->max_x, 1440 + 192);
  const auto box = box_of(scene, 0, 0);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->hw, 2 * (1440 + 192 - 480 + 192) / 2.0f);
  EXPECT_FLOAT_EQ(box->cx, 960);  // the content offset is not scaled
  EXPECT_FALSE(box_of(scene, 1, 0));
  EXPECT_FALSE(object_anchor_px_at(scene.tracks[0].clips[1], nullptr, 1, 0, nullptr, 1920, 1080));
}

TEST(ObjectBox, FullFrameBoxesAreDroppedOnlyWhenUnturned) {
  const auto scene = scene_of(R"({"id":"s","objectType":"adjustment","duration":5},
      {"id":"r","objectType":"adjustment","duration":5,"containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]}},
       "properties":{"tr.p.rotation":{"static":0.5}}})");
  EXPECT_FALSE(object_box_unless_full_frame(scene.tracks[0].clips[0], &scene, 1, 0, nullptr, 1920, 1080));
  EXPECT_TRUE(object_box_unless_full_frame(scene.tracks[0].clips[1], &scene, 1, 0, nullptr, 1920, 1080));
}

TEST(ObjectBox, TextIsMeasuredWithTheResolvedFace) {
  FontCatalogue fonts(inter_families());
  const auto make = [&](const std::string& words, const std::string& more) {
    return scene_of(
        R"({"id":"x","objectType":"text","duration":5,"text":")" + words +
        R"(","textProps":{"font":"Inter"},"containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]},
      "source":{"entries":[{"id":"l","cap":"text.layout"}]}},"properties":{"tr.p.scaleUniform":{"static":2})" +
        more + "}}");
  };
  EXPECT_FALSE(box_of(make("Title", ""), 0, 0));  // no fonts: no box
  const auto title = make("Title", "");
  const auto box = box_of(title, 0, 0, 1, &fonts);
  ASSERT_TRUE(box);
  EXPECT_GT(box->hw, 0);
  const auto natural = object_natural_size_at(title.tracks[0].clips[0], &title, 1, 0, &fonts, 1920, 1080);
  ASSERT_TRUE(natural);
  EXPECT_NEAR(natural->first, box->hw, 1e-3);  // twice the half width, halved by the scale
  // blank text measures as an empty box with finite numbers
  const auto blank = box_of(make("   ", ""), 0, 0, 1, &fonts);
  ASSERT_TRUE(blank);
  EXPECT_TRUE(std::isfinite(blank->hw) && std::isfinite(blank->hh) && std::isfinite(blank->cy));
  const auto paragraphs = box_of(make("", R"(,"src.l.mode":{"static":"paragraphs"})"), 0, 0, 1, &fonts);
  ASSERT_TRUE(paragraphs);
  EXPECT_FLOAT_EQ(paragraphs->hw, 2 * 0.5f * 1920 / 2);
}

TEST(ObjectBox, PathBoxesTakeCurveExtremes) {
  const auto box = path_box_px(*parse_json(R"({"contours":[{"closed":false,"points":[
      {"x":0.25,"y":0.5,"outX":0,"outY":0.4},{"x":0.75,"y":0.5,"inX":0,"inY":0.4}]}]})"),
                               1920, 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(box.w, 960);
  EXPECT_NEAR(box.h, 0.3f / (1920.0f / 1080.0f) * 1920, 1e-2);  // the curve peaks at 0.3 above its ends
  const PathBox empty = path_box_px(Json::object(), 1920, 1);
  EXPECT_FLOAT_EQ(empty.w, 384);
}

}  // namespace
}  // namespace lt::app
