// Placement composed with parents: pivots in pixel-proportional units, switched-off links, cycles,
// inverse points, axes and motion paths.
#include "lt/engine/read_model/object_transform.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

// A scene of 1920 x 1080 whose clips are given as JSON members; every clip has a placement entry.
SceneModel scene_of(const std::string& clips) {
  auto scene = read_scene_model(*parse_json(R"({"timelineWidth":1920,"timelineHeight":1080,"duration":40,
      "tracks":[{"id":"t","clips":[)" + clips +
                                            "]}]}"));
  EXPECT_TRUE(scene);
  return scene ? *scene : SceneModel{};
}

std::string clip(const std::string& id, const std::string& extra) {
  return R"({"id":")" + id + R"(","duration":30,"containers":{"transform":{"entries":[{"id":"p)" + id +
         R"(","cap":"transform.placement"}]}})" + extra + "}";
}

const ClipModel& at(const SceneModel& scene, std::size_t i) { return scene.tracks[0].clips[i]; }

constexpr double kAspect = 1920.0 / 1080.0;

ObjectTransform centred(double x, double y) {
  ObjectTransform own;
  own.center = {x, y};
  return own;
}

TEST(ObjectTransform, ParentsTurnAndScaleInPixelProportionalUnits) {
  struct Case {
    const char* parent_properties;
    Point2 child_centre;
    Point2 expected;
  };
  const Case cases[] = {
      {R"("tr.pp.rotation":{"static":90})", {0.75, 0.5}, {0.5, 0.5 + 0.25 * kAspect}},
      {R"("tr.pp.scaleUniform":{"static":2})", {0.6, 0.5}, {0.7, 0.5}},
      {R"("tr.pp.position":{"static":[0.6,0.5]})", {0.5, 0.5}, {0.6, 0.5}},
  };
  for (const Case& c : cases) {
    const SceneModel scene = scene_of(clip("p", std::string(R"(,"properties":{)") + c.parent_properties + "}") + "," +
                                      clip("c", R"(,"parentId":"p")"));
    const ObjectTransform t =
        object_transform_at(scene, at(scene, 1), centred(c.child_centre.first, c.child_centre.second), 0, kAspect);
    EXPECT_NEAR(t.center.first, c.expected.first, 1e-12) << c.parent_properties;
    EXPECT_NEAR(t.center.second, c.expected.second, 1e-12) << c.parent_properties;
  }
  const SceneModel scaled =
      scene_of(clip("p", R"(,"properties":{"tr.pp.scaleUniform":{"static":2},"tr.pp.rotation":{"static":90}})") + "," +
               clip("c", R"(,"parentId":"p")"));
  const ObjectTransform t = object_transform_at(scaled, at(scaled, 1), centred(0.5, 0.5), 0, kAspect);
  EXPECT_EQ(t.scale, (Point2{2, 2}));
  EXPECT_EQ(t.angle, 90);
  EXPECT_NEAR(t.parent_map[0], 0, 1e-6);
  EXPECT_NEAR(t.parent_map[1], -2, 1e-6);
}

TEST(ObjectTransform, SwitchedOffLinksCyclesAndMissingParentsEndTheChain) {
  const std::string moved = R"(,"properties":{"tr.pa.position":{"static":[0.7,0.5]}})";
  const std::string off = R"(,"containers":{"transform":{"entries":[{"id":"pb","cap":"transform.placement"}]},
      "effects":{"entries":[{"id":"x","cap":"parent","on":false}]}},"parentId":"a")";
  // b's own link is off: b keeps its placement, and c (child of b) gets b's placement only
  const SceneModel scene =
      scene_of(clip("a", moved) + "," + R"({"id":"b","duration":30)" + off + "}," + clip("c", R"(,"parentId":"b")"));
  EXPECT_EQ(object_transform_at(scene, at(scene, 1), centred(0.5, 0.5), 0, kAspect).center, (Point2{0.5, 0.5}));
  EXPECT_EQ(object_transform_at(scene, at(scene, 2), centred(0.5, 0.5), 0, kAspect).center, (Point2{0.5, 0.5}));
  const SceneModel cycle =
      scene_of(clip("a", R"(,"parentId":"b")" + moved) + "," +
               clip("b", R"(,"parentId":"a","properties":{"tr.pb.position":{"static":[0.5,0.6]}})"));
  const Point2 c = object_transform_at(cycle, at(cycle, 0), centred(0.5, 0.5), 0, kAspect).center;
  EXPECT_NEAR(c.first, 0.5, 1e-12);
  EXPECT_NEAR(c.second, 0.6, 1e-12);
  const SceneModel orphan = scene_of(clip("a", R"(,"parentId":"nobody")"));
  EXPECT_EQ(object_transform_at(orphan, at(orphan, 0), centred(0.3, 0.4), 0, kAspect).center, (Point2{0.3, 0.4}));
}

TEST(ObjectTransform, ParentLocalPointInvertsTheParentsOrGivesNone) {
  const SceneModel scene = scene_of(
      clip("p", R"(,"properties":{"tr.pp.rotation":{"static":30},"tr.pp.scaleUniform":{"static":1.5}})") + "," +
      clip("c", R"(,"parentId":"p")") + "," + clip("z", R"(,"properties":{"tr.pz.scaleUniform":{"static":0}})") + "," +
      clip("d", R"(,"parentId":"z")"));
  const auto local = parent_local_point_at(scene, at(scene, 1), 0, {0.3, 0.8});
  ASSERT_TRUE(local);
  const Point2 back = object_transform_at(scene, at(scene, 1), centred(local->first, local->second), 0, kAspect).center;
  EXPECT_NEAR(back.first, 0.3, 1e-9);
  EXPECT_NEAR(back.second, 0.8, 1e-9);
  EXPECT_FALSE(parent_local_point_at(scene, at(scene, 3), 0, {0.3, 0.8}));
  EXPECT_EQ(parent_local_point_at(scene, at(scene, 0), 0, {0.3, 0.8}), (Point2{0.3, 0.8}));
}

TEST(ObjectTransform, GroupsKeepTheirOwnAxes) {
  const SceneModel scene =
      scene_of(clip("p", R"(,"properties":{"tr.pp.rotation":{"static":90}})") + "," +
               clip("g", R"(,"objectType":"group","parentId":"p")") + "," + clip("c", R"(,"parentId":"p")"));
  const ObjectAxes group = object_axes_at(at(scene, 1), scene, 0, kAspect);
  EXPECT_NEAR(group.x_axis.first, 1, 1e-12);
  EXPECT_EQ(group.map_first, (Point2{1, 0}));
  const ObjectAxes child = object_axes_at(at(scene, 2), scene, 0, kAspect);
  EXPECT_NEAR(child.x_axis.first, 0, 1e-12);
  EXPECT_NEAR(child.x_axis.second, -1, 1e-12);
}

TEST(ObjectTransform, ChildrenAreVisitedOneByOne) {
  const SceneModel scene =
      scene_of(clip("p", R"(,"properties":{"tr.pp.position":{"static":[0.6,0.5]}})") + "," +
               clip("c1", R"(,"parentId":"p")") + "," + clip("x", "") + "," +
               clip("c2", R"(,"parentId":"p","properties":{"tr.pc2.position":{"static":[0.1,0.2]}})"));
  const auto clips = collect_scene_clips(scene);
  std::size_t cursor = 0;
  const auto first = next_child_center(clips, cursor, "p", scene, 0, 1, kAspect);
  const auto second = next_child_center(clips, cursor, "p", scene, 0, 1, kAspect);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, "c1");
  EXPECT_NEAR(first->composed_center.first, 0.6, 1e-12);
  EXPECT_EQ(second->id, "c2");
  EXPECT_EQ(second->own_center, (Point2{0.1, 0.2}));
  EXPECT_FALSE(next_child_center(clips, cursor, "p", scene, 0, 1, kAspect));
}

TEST(ObjectTransform, MotionPathsNeedRealMovement) {
  const auto path_of = [](const char* keys) {
    const SceneModel scene =
        scene_of(clip("a", std::string(R"(,"properties":{"tr.pa.position":{"keyframes":)") + keys + "}}"));
    return object_motion_path(scene, at(scene, 0));
  };
  EXPECT_TRUE(path_of(R"([{"frame":0,"value":[0.5,0.5]}])").empty());
  // a drift of 0.0015 px over 30 frames never moves 0.01 px between two samples
  EXPECT_TRUE(path_of(R"([{"frame":0,"value":[0.5,0.5]},{"frame":30,"value":[0.50000078125,0.5]}])").empty());
  const auto moving = path_of(R"([{"frame":0,"value":[0,1]},{"frame":30,"value":[1,0]}])");
  ASSERT_EQ(moving.size(), 30u);
  EXPECT_EQ(moving[0].x, 0);
  EXPECT_EQ(moving[0].y, 0);
  EXPECT_NEAR(moving[15].x, 960, 1e-3);
}

}  // namespace
}  // namespace lt::engine
