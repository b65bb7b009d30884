// Parameter values of a read clip by name, suffix and entry cap; the effect stack; gradients.
#include "lt/engine/read_model/model_values.hpp"

#include <gtest/gtest.h>

#include "lt/engine/geometry/path_geometry.hpp"
#include "lt/engine/read_model/scene_model.hpp"

using namespace lt;
using namespace lt::engine;

namespace {

ClipModel clip_of(const char* text) { return read_clip_model(*parse_json(text)); }

}  // namespace

TEST(ModelValues, PaintColourTakesItsOwnAlphaOnlyBelowOne) {
  const auto paint = [](const char* colour) {
    return paint_colour_at(clip_of((std::string(R"({"containers":{"source":{"entries":[{"id":"f","cap":"shape.fill"}]}},
        "properties":{"src.f.opacity":{"static":0.8},"src.f.color":{"static":)") +
                                    colour + "}}}")
                                       .c_str()),
                           "shape.fill", 0);
  };
  EXPECT_EQ(paint("[1,0,0,0.5]"), (std::array<float, 4>{1, 0, 0, 0.5f}));
  EXPECT_EQ(paint("[1,0,0,1]"), (std::array<float, 4>{1, 0, 0, 0.8f}));
  EXPECT_EQ(paint(R"([0.5,"x"])"), (std::array<float, 4>{1, 1, 1, 0.8f}));
  EXPECT_EQ(paint_colour_at(clip_of(R"({"shape":{"fill":{"color":[0,1,0]}}})"), "shape.fill", 0),
            (std::array<float, 4>{0, 1, 0, 1}));
}

TEST(ModelValues, EffectStackListsEntriesThatAreOnWithTheirParameters) {
  const ClipModel clip = clip_of(R"({"containers":{"effects":{"entries":[
      {"id":"b","cap":"blur"},{"id":"x","cap":"trim"},{"id":"o","cap":"glow","on":false},{"id":"g","cap":"grain"}]}},
      "properties":{"fx.b.size":{"keyframes":[{"frame":0,"value":0},{"frame":10,"value":10}]},"fx.b.angle":{"static":3},
                    "fx.g.amount":{"static":0.1}}})");
  const auto stack = effect_stack_at(clip, 5);
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(compact_json_text(stack[0].params), R"({"angle":3,"size":5.0})");
  EXPECT_EQ(compact_json_text(stack[1].params), R"({"amount":0.1,"_frame":5.0})");
  EXPECT_EQ(effect_param_number(stack[1], "amount", 9), 0.1);
  EXPECT_EQ(effect_param_number(stack[1], "missing", 9), 9);
}

TEST(ModelValues, SourceParametersSkipPaintEntries) {
  const ClipModel clip = clip_of(
      R"({"containers":{"source":{"entries":[{"id":"a","cap":"shape.stroke"},{"id":"b","cap":"shape.geometry"}]}},
      "properties":{"src.a.width":{"static":4},"src.b.width":{"static":0.3}}})");
  EXPECT_EQ(source_param_key(clip, ".width"), "src.b.width");
  EXPECT_EQ(source_param_number_at(clip, ".width", 0, 1), 0.3);
  EXPECT_EQ(container_param_number_at(clip, "shape.stroke", ".width", 0, 0), 4);
  EXPECT_EQ(source_param_number_at(clip, ".height", 0, 0.2), 0.2);
}

TEST(ModelValues, GradientsNeedTwoStopsAndTakeKeyedStops) {
  const auto gradient = [](const char* extra) {
    return gradient_at(clip_of((std::string(R"({"containers":{"source":{"entries":[{"id":"f","cap":"text.fill"}]}},
        "properties":{"src.f.gradient":{"static":{"mode":"radial","stops":[{"p":0,"color":[1,0,0]},{"color":[0,0,1],"a":0.5,"p":1}]}})") +
                                extra + "}}")
                                   .c_str()),
                       "text.fill", 0);
  };
  const auto stored = gradient("");
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(stored->radial);
  EXPECT_EQ(stored->stops[1].a, 0.5);
  EXPECT_EQ(stored->start, (std::array<float, 2>{0.15f, 0.5f}));
  const auto keyed = gradient(
      R"(,"src.f.gradientStops":{"static":[{"pos":0.2,"color":[1,1,1],"alpha":0.3},{"pos":0.9,"color":[0,0,0]}]},
                                 "src.f.gradientEnd":{"static":[0.5,0.8]})");
  EXPECT_EQ(keyed->stops[0].position, 0.2);
  EXPECT_EQ(keyed->stops[0].a, 0.3);
  EXPECT_EQ(keyed->end, (std::array<float, 2>{0.5f, 0.8f}));
  EXPECT_FALSE(gradient_at(clip_of(R"({"containers":{"source":{"entries":[{"id":"f","cap":"text.fill"}]}},
      "properties":{"src.f.gradient":{"static":{"stops":[{"p":0,"color":[1,0,0]}]}}}})"),
                           "text.fill", 0));
}

TEST(ModelValues, PathGeometryInterpolatesMatchingKeysAndHoldsOthers) {
  const ClipModel clip = clip_of(R"({"shape":{"kind":"path","params":{"points":[{"x":0,"y":0},{"x":1,"y":0}]}},
      "properties":{"path.geometry":{"keyframes":[
        {"frame":0,"value":{"contours":[{"points":[{"x":0,"y":0},{"x":1,"y":0}]}]}},
        {"frame":10,"value":{"contours":[{"points":[{"x":0,"y":1},{"x":1,"y":1}]}]}},
        {"frame":20,"value":{"contours":[{"points":[{"x":0,"y":0}]}]}}]}}})");
  const auto mid = read_path_geometry(*object_path_geometry(clip, 5));
  EXPECT_DOUBLE_EQ(mid[0].points[0].y, 0.5);
  EXPECT_EQ(read_path_geometry(*object_path_geometry(clip, 15))[0].points.size(), 2u);  // layouts differ: held
  EXPECT_EQ(read_path_geometry(*object_path_geometry(clip, 30))[0].points.size(), 1u);
  const auto written = write_path_geometry(mid, true);
  EXPECT_EQ(written["fillRule"], "evenOdd");
  EXPECT_EQ(written["contours"][0]["name"], "Main Path");
}

TEST(ModelValues, NestedTimelinesAreAttachedThroughOneAnother) {
  const Json document = *parse_json(R"({"timelines":[
      {"id":"a","scene":{"tracks":[{"clips":[{"id":"x","objectType":"nestedTimeline","nestedTimelineId":"b"}]}]}},
      {"id":"b","scene":{"tracks":[{"clips":[{"id":"y","objectType":"nestedTimeline","nestedTimelineId":"c"}]}]}},
      {"id":"c","scene":{"tracks":[]}},{"id":"d","scene":{"tracks":[]}}]})");
  SceneModel scene = *read_scene_model(document["timelines"][0]);
  attach_nested_timelines(scene, document);
  ASSERT_EQ(scene.compositions.size(), 2u);
  EXPECT_NE(find_comp_by_id(scene, "c"), nullptr);
  EXPECT_EQ(find_comp_by_id(scene, "d"), nullptr);
}

TEST(ModelValues, RoundedCornersSplitIntoTwoSmoothPoints) {
  const auto square = read_path_geometry(*parse_json(
      R"({"points":[{"x":0,"y":0,"corner":true},{"x":1,"y":0,"corner":true},{"x":1,"y":1,"corner":true},{"x":0,"y":1,"corner":true}]})"));
  const auto rounded = round_path_corners(square, 0.5, 100, 100, false);
  ASSERT_EQ(rounded[0].points.size(), 8u);
  // Radius 25 px on a 90 degree turn: the cut is 25 px, a quarter of each side.
  EXPECT_NEAR(rounded[0].points[0].y, 0.25, 1e-12);
  EXPECT_NEAR(rounded[0].points[1].x, 0.25, 1e-12);
  EXPECT_FALSE(rounded[0].points[0].corner);
  EXPECT_EQ(round_path_corners(square, 0, 100, 100, true)[0].points.size(), 8u);
  EXPECT_EQ(round_path_corners(square, 0, 100, 100, false)[0].points.size(), 4u);
  EXPECT_EQ(round_path_corners(square, 0.5, 0, 100, true)[0].points.size(), 4u);
  auto open = square;
  open[0].closed = false;
  EXPECT_EQ(round_path_corners(open, 0.5, 100, 100, false)[0].points.size(), 6u);  // the two ends stay
}

TEST(ModelValues, EffectParamsAndMotionBlurFollowWires) {
  const ClipModel clip = clip_of(R"({"containers":{"effects":{"entries":[{"id":"b","cap":"blur"},
      {"id":"m0","cap":"motionblur","on":false},{"id":"m","cap":"motionblur"}]}},
      "properties":{"fx.b.size":{"static":4},"fx.b.a.b":{"static":1},"fx.m.samples":{"static":7.5},
      "fx.m0.samples":{"static":100},"src.x.n":{"static":9}},
      "paramLinks":[{"from":"src.x.n","to":"fx.b.size","mul":2}]})");
  const auto stack = effect_stack_at(clip, 0);
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(compact_json_text(stack[0].params), R"({"a.b":1,"size":18.0})");
  const auto blur = motion_blur_at(clip, 0);
  ASSERT_TRUE(blur);
  EXPECT_EQ(blur->samples, 8u);
  EXPECT_FALSE(motion_blur_at(clip_of(R"({"containers":{"effects":{"entries":[{"id":"m","cap":"motionblur"}]}},
      "properties":{"fx.m.shutter":{"static":0.005}}})"),
                              0));
}
