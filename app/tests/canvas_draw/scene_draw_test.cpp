// The scene draw on the software adapter: which objects draw and what the report says, shapes,
// groups, nesting guards, masks, blend modes, effect and adjustment layers, strokes and transitions.
#include <gtest/gtest.h>

#include "canvas_draw/scene_fixture.hpp"
#include "canvas_draw/transition_draw.hpp"

namespace lt::app::testing {
namespace {

using render::testing::expect_rgba_near;

constexpr std::array<float, 4> kClear{0, 0, 0, 0};
constexpr std::array<float, 4> kRed{1, 0, 0, 1};

TEST_F(SceneDrawTest, TimeSpanHiddenTracksMasksAndKindsDecideWhatDraws) {
  struct Case {
    const char* name;
    std::string tracks;
    double frame;
    bool drawn;
    std::vector<std::string> notes;
    uint64_t skipped;
    std::string scene_extra = "";
  };
  const std::vector<Case> cases{
      {"start frame draws", track("t", square("a", "1,0,0", R"(,"left":5)")), 5, true, {}, 0},
      {"end frame does not", track("t", square("a", "1,0,0", R"(,"left":5)")), 15, false, {}, 0},
      {"duration 0 spans one frame", track("t", square("a", "1,0,0", R"(,"left":5,"duration":0)")), 5.5, true, {}, 0},
      {"ppf 0 reads left as frames", track("t", square("a", "1,0,0", R"(,"left":5)")), 5, true, {}, 0, R"(,"ppf":0)"},
      {"hidden", track("t", square("a", "1,0,0", R"(,"hidden":true)")), 0, false, {}, 0},
      {"disabled track", track("t", square("a", "1,0,0"), R"(,"enabled":false)"), 0, false, {}, 0},
      {"mask flag without targets", track("t", square("a", "1,0,0", R"(,"isMask":true)")), 0, false, {}, 0},
      {"null", track("t", R"({"id":"n","objectType":"null","duration":10})"), 0, false, {}, 0},
      {"unknown kind", track("t", R"({"id":"x","objectType":"camera","duration":10})"), 0, false,
       {"camera not drawn yet"}, 1},
      {"missing nested timeline", track("t", R"({"id":"x","objectType":"nestedTimeline","duration":10,
        "nestedTimelineId":"tl_9"})"), 0, false, {"a nested composition whose timeline is missing"}, 1},
      {"empty group", track("t", R"({"id":"g","objectType":"group","duration":10,"tracks":[]})"), 0, false,
       {"a group with no tracks"}, 1},
      {"fill none", track("t", square("a", "1,0,0", "", R"("src.f.paint":{"static":"none"})")), 0, false,
       {"fill: none"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = draw(scene_of(c.tracks, c.scene_extra), c.frame);
    expect_rgba_near(px(picture, 100, 50), c.drawn ? kRed : kClear);
    EXPECT_EQ(report.notes, c.notes);
    EXPECT_EQ(report.skipped, c.skipped);
    EXPECT_EQ(report.drawn, c.drawn ? 1u : 0u);
  }
}

TEST_F(SceneDrawTest, EqualSkipsAreListedOnceAndCountedEach) {
  draw(scene_of(track("t", R"({"id":"x","objectType":"camera","duration":10},
                               {"id":"y","objectType":"camera","duration":10})")));
  EXPECT_EQ(report.notes, std::vector<std::string>{"camera not drawn yet"});
  EXPECT_EQ(report.skipped, 2u);
}

TEST_F(SceneDrawTest, ShapesPlaceAndFadeByTheirTransform) {
  // 40 px squares: one at the centre at half opacity, one moved to x = 0.2 and doubled in size.
  const auto picture = draw(scene_of(track("t", square("a", "0,0,1", "", R"("tr.p.opacity":{"static":0.5})") + "," +
                                                    square("b", "1,0,0", "",
                                                           R"("tr.p.position":{"static":[0.2,0.5]},
                                                              "tr.p.scaleUniform":{"static":2})"))));
  expect_rgba_near(px(picture, 100, 50), {0, 0, 0.5f, 0.5f});
  expect_rgba_near(px(picture, 40, 50), kRed);
  // the doubled square reaches 40 px either side of x = 40; past its edge the faded square (x 80 to 120) shows
  expect_rgba_near(px(picture, 77, 50), kRed);
  expect_rgba_near(px(picture, 83, 50), {0, 0, 0.5f, 0.5f});
  expect_rgba_near(px(picture, 40, 95), kClear);
  expect_rgba_near(px(picture, 100, 10), kClear);
  EXPECT_EQ(report.drawn, 2u);
}

TEST_F(SceneDrawTest, LaterTracksDrawOverEarlierOnes) {
  const auto picture = draw(scene_of(track("low", square("a", "1,0,0")) + "," + track("high", square("b", "0,1,0"))));
  expect_rgba_near(px(picture, 100, 50), {0, 1, 0, 1});
}

TEST_F(SceneDrawTest, AGroupFadesAsOnePicture) {
  const std::string inner = track("i", square("a", "1,0,0") + "," + square("b", "0,0,1"));
  const auto picture = draw(scene_of(track("t", R"({"id":"g","objectType":"group","duration":10,
      "containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]}},
      "properties":{"tr.p.opacity":{"static":0.5}},"tracks":[)" + inner + "]}")));
  // the blue square covers the red one inside the group, so no red shows through the faded group
  expect_rgba_near(px(picture, 100, 50), {0, 0, 0.5f, 0.5f});
  EXPECT_EQ(report.drawn, 3u);
}

TEST_F(SceneDrawTest, NestedCompositionsStopAtACycle) {
  // A shows B, B shows A: A is drawn once more inside B, and the B inside that is cut.
  const std::string nest_b = R"({"id":"nb","objectType":"nestedTimeline","duration":10,"nestedTimelineId":"B"})";
  const std::string nest_a = R"({"id":"na","objectType":"nestedTimeline","duration":10,"nestedTimelineId":"A"})";
  auto a = scene_of(track("t", square("red", "1,0,0") + "," + nest_b));
  auto b = std::make_shared<engine::SceneModel>(scene_of(track("t", nest_a)));
  auto a_copy = std::make_shared<engine::SceneModel>(a);
  a.compositions = {{"A", a_copy}, {"B", b}};
  const auto picture = draw(a);
  expect_rgba_near(px(picture, 100, 50), kRed);
  EXPECT_EQ(report.notes, std::vector<std::string>{"cyclic composition reference"});
  EXPECT_EQ(report.skipped, 1u);
}

TEST_F(SceneDrawTest, GroupsNestedTooDeepAreCut) {
  std::string group = square("leaf", "1,0,0");
  for (int i = 0; i < 300; ++i) {
    group = R"({"id":"g)" + std::to_string(i) + R"(","objectType":"group","duration":10,"tracks":[)" +
            track("t", group) + "]}";
  }
  draw(scene_of(track("t", group)));
  EXPECT_EQ(report.notes, std::vector<std::string>{"nested composition depth exceeds 256; possible cycle"});
  EXPECT_EQ(report.drawn, 256u);
}

// Mask ranges are stored as {start, end} objects; this one spans the mask's ten frames.
const std::string kFirstTen = R"([{"start":0,"end":10}])";

std::string mask_on(const std::string& id, const std::string& target_track, bool inverted, const std::string& ranges,
                    const std::string& place) {
  return square(id, "1,1,1",
                std::string(R"(,"isMask":true,"maskTargets":[{"trackId":")") + target_track + R"(","ranges":)" +
                    ranges + "}]" + (inverted ? R"(,"maskInvert":true)" : ""),
                place);
}

TEST_F(SceneDrawTest, MasksCutTheirTargetTrack) {
  // A red square 80 px wide; a mask square at the left edge of it keeps or removes that part.
  const std::string red = square("r", "1,0,0", "", "", "", 0.4);
  const std::string left = R"("tr.p.position":{"static":[0.4,0.5]})";
  struct Case {
    const char* name;
    std::string masks;
    std::array<float, 4> at_left, at_right;
  };
  const std::vector<Case> cases{
      {"kept inside", mask_on("m", "t", false, kFirstTen, left), kRed, kClear},
      {"inverted cuts a hole", mask_on("m", "t", true, kFirstTen, left), kClear, kRed},
      {"no ranges never applies", mask_on("m", "t", false, "[]", left), kRed, kRed},
      {"other track", mask_on("m", "u", false, kFirstTen, left), kRed, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = draw(scene_of(track("t", red + "," + c.masks)));
    expect_rgba_near(px(picture, 70, 50), c.at_left);
    expect_rgba_near(px(picture, 125, 50), c.at_right);
  }
}

TEST_F(SceneDrawTest, TwoMasksIntersectAndAHiddenMaskCutsNothing) {
  const std::string red = square("r", "1,0,0", "", "", "", 0.4);
  const std::string left = R"("tr.p.position":{"static":[0.4,0.5]})";
  const std::string wide = R"("tr.p.scaleUniform":{"static":2})";
  // first mask keeps an 80 px square, the inverted second cuts the left 40 px out of it
  auto picture = draw(scene_of(track("t", red + "," + mask_on("m1", "t", false, kFirstTen, wide) + "," +
                                             mask_on("m2", "t", true, kFirstTen, left))));
  expect_rgba_near(px(picture, 70, 50), kClear);
  expect_rgba_near(px(picture, 125, 50), kRed);
  picture = draw(scene_of(track("t", red) + "," +
                          track("m", mask_on("m", "t", false, kFirstTen, left).insert(1, R"("hidden":true,)"))));
  expect_rgba_near(px(picture, 125, 50), kRed);
}

TEST_F(SceneDrawTest, BlendModesByExactName) {
  const std::string white = square("w", "1,1,1", "", "", "", 1.0);
  struct Case {
    const char* mode;
    std::array<float, 4> want;
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases{
      {"Multiply", {0.5f, 0, 0, 1}, {}},
      {"multiply", {0.5f, 0, 0, 1}, {"blend mode multiply drawn as Normal"}},
      {"Normal", {0.5f, 0, 0, 1}, {}},
      {"Difference", {0.5f, 1, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string top = square("b", "0.5,0,0", std::string(R"(,"blendMode":")") + c.mode + R"(")");
    const auto picture = draw(scene_of(track("t", white + "," + top)));
    expect_rgba_near(px(picture, 100, 50), c.want);
    EXPECT_EQ(report.notes, c.notes);
  }
}

TEST_F(SceneDrawTest, EffectLayersAndAdjustmentLayers) {
  const std::string fill_entry = R"({"id":"fx1","cap":"fill"})";
  // A "fill" effect with no params paints the object's coverage in its default colour.
  auto picture = draw(scene_of(track("t", square("a", "1,0,0", "", "", fill_entry))));
  expect_rgba_near(px(picture, 100, 50), {1.0f, 0.75f, 0.2f, 1});
  expect_rgba_near(px(picture, 10, 10), kClear);
  // An adjustment layer over the whole view fills what is below it; without effects it only notes.
  const std::string adjust = R"({"id":"adj","objectType":"adjustment","duration":10,
      "containers":{"effects":{"entries":[{"id":"fx1","cap":"fill"}]}},
      "properties":{"fx.fx1.color":{"static":[0,1,0,1]}}})";
  picture = draw(scene_of(track("t", square("a", "1,0,0")) + "," + track("u", adjust)));
  expect_rgba_near(px(picture, 100, 50), {0, 1, 0, 1});
  expect_rgba_near(px(picture, 10, 10), kClear);
  picture = draw(scene_of(track("t", square("a", "1,0,0")) + "," +
                          track("u", R"({"id":"adj","objectType":"adjustment","duration":10})")));
  expect_rgba_near(px(picture, 100, 50), kRed);
  EXPECT_EQ(report.notes, std::vector<std::string>{"an adjustment layer with no effects changes nothing"});
  EXPECT_EQ(report.drawn, 1u);
}

TEST_F(SceneDrawTest, AHalfOpaqueAdjustmentMixesEffectedAndUntouched) {
  const std::string adjust = R"({"id":"adj","objectType":"adjustment","duration":10,
      "containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]},
                    "effects":{"entries":[{"id":"fx1","cap":"fill"}]}},
      "properties":{"fx.fx1.color":{"static":[0,1,0,1]},"tr.p.opacity":{"static":0.5}}})";
  const auto picture = draw(scene_of(track("t", square("a", "1,0,0")) + "," + track("u", adjust)));
  expect_rgba_near(px(picture, 100, 50), {0.5f, 0.5f, 0, 1}, 4e-3f);
}

TEST_F(SceneDrawTest, StrokesSitOnTheOutlineByAlignment) {
  // 40 px square, 10 px stroke (0.05 of 200): centre straddles the edge at x = 120, outside lies beyond it.
  const auto stroked = [&](const std::string& align) {
    return square("a", "1,0,0", "",
                  R"("src.s.width":{"static":0.05},"src.s.color":{"static":[0,0,1]},"src.s.align":{"static":")" +
                      align + R"("})");
  };
  struct Case {
    const char* align;
    std::array<float, 4> inside_edge, outside_edge;
  };
  const std::vector<Case> cases{
      {"center", {0, 0, 1, 1}, {0, 0, 1, 1}},
      {"outside", kRed, {0, 0, 1, 1}},
      {"inside", {0, 0, 1, 1}, kClear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    std::string clip = stroked(c.align);
    const std::string fill_entry = R"({"id":"f","cap":"shape.fill"})";
    clip.replace(clip.find(fill_entry), fill_entry.size(), fill_entry + R"(,{"id":"s","cap":"shape.stroke"})");
    const auto picture = draw(scene_of(track("t", clip)));
    expect_rgba_near(px(picture, 117, 50), c.inside_edge, 0.02f);
    expect_rgba_near(px(picture, 123, 50), c.outside_edge, 0.02f);
  }
}

TEST_F(SceneDrawTest, ACutDissolvesHalfwayAndWithholdsBothSides) {
  // A (red) ends at 10, B (blue) starts there with a 10-frame centred cut: active 5 to 15.
  const std::string a = square("a", "1,0,0");
  const std::string b = square("b", "0,0,1", R"(,"left":10,"transitionIn":{"type":"dissolve","frames":10,"ease":"linear","a":"a"})");
  const auto scene = scene_of(track("t", a + "," + b));
  EXPECT_EQ(canvas_draw::active_transitions_at(scene.tracks[0], 4.9, 1).size(), 0u);
  EXPECT_EQ(canvas_draw::active_transitions_at(scene.tracks[0], 5, 1).size(), 1u);
  EXPECT_EQ(canvas_draw::active_transitions_at(scene.tracks[0], 15, 1).size(), 0u);
  const auto picture = draw(scene, 10);
  expect_rgba_near(px(picture, 100, 50), {0.5f, 0, 0.5f, 1}, 0.02f);
  EXPECT_EQ(report.drawn, 3u);
  const auto after = draw(scene, 15);
  expect_rgba_near(px(after, 100, 50), {0, 0, 1, 1});
}

TEST_F(SceneDrawTest, APartnerThatDoesNotEndAtTheCutMakesNoTransition) {
  const std::string a = square("a", "1,0,0", R"(,"duration":7)");
  const std::string b = square("b", "0,0,1", R"(,"left":10,"transitionIn":{"type":"dissolve","frames":10,"a":"a"})");
  EXPECT_TRUE(canvas_draw::active_transitions_at(scene_of(track("t", a + "," + b)).tracks[0], 11, 1).empty());
  const std::string c = square("c", "0,1,0", R"(,"duration":8,"transitionOut":{"type":"dissolve","frames":12})");
  EXPECT_TRUE(canvas_draw::active_transitions_at(scene_of(track("t", c)).tracks[0], 5, 1).empty());
}

}  // namespace
}  // namespace lt::app::testing
