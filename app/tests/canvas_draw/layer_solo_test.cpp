// Soloed objects: who stays visible in the soloed copy, and the stamp and cache of that copy.
#include <gtest/gtest.h>

#include "canvas_draw/scene_fixture.hpp"
#include "lt/app/canvas_draw/layer_solo.hpp"

namespace lt::app::testing {
namespace {

std::string plain(const std::string& id, const std::string& more = "") {
  return R"({"id":")" + id + R"(","objectType":"shape","duration":10)" + more + "}";
}

// in (top, group g (inner, other), mask m, out)
engine::SceneModel solo_scene() {
  return scene_of(track("t", plain("top") + "," + R"({"id":"g","objectType":"group","duration":10,"tracks":[)" +
                                 track("gi", plain("inner") + "," + plain("other")) + "]}," +
                                 plain("m", R"(,"isMask":true)") + "," + plain("gone", R"(,"hidden":true)")));
}

std::map<std::string, bool> hidden_flags(const engine::SceneModel& scene) {
  std::map<std::string, bool> flags;
  for (const auto& clip : engine::collect_scene_clips(scene)) flags[clip.get().id] = clip.get().hidden;
  return flags;
}

TEST(LayerSolo, WhoStaysVisible) {
  struct Case {
    const char* name;
    std::vector<std::string> solo;
    std::map<std::string, bool> hidden;
  };
  const std::vector<Case> cases{
      {"an object inside a group keeps the group",
       {"inner"},
       {{"top", true}, {"g", false}, {"inner", false}, {"other", true}, {"m", false}, {"gone", true}}},
      {"a soloed group keeps all its children",
       {"g"},
       {{"top", true}, {"g", false}, {"inner", false}, {"other", false}, {"m", false}, {"gone", true}}},
      {"an id naming nothing hides all but masks",
       {"nobody"},
       {{"top", true}, {"g", true}, {"inner", true}, {"other", true}, {"m", false}, {"gone", true}}},
      {"ids compare exactly",
       {"TOP"},
       {{"top", true}, {"g", true}, {"inner", true}, {"other", true}, {"m", false}, {"gone", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = solo_scene();
    apply_layer_solo(scene.tracks, c.solo, false);
    EXPECT_EQ(hidden_flags(scene), c.hidden);
  }
}

TEST(LayerSolo, StampAndCache) {
  EXPECT_EQ(solo_stamp({}), 0u);
  // ids are not separated: ("ab", "c") hashes like ("a", "bc")
  EXPECT_EQ(solo_stamp({"ab", "c"}), solo_stamp({"a", "bc"}));
  EXPECT_NE(solo_stamp({"a"}), solo_stamp({"b"}));
  const auto scene = solo_scene();
  SoloCache cache;
  EXPECT_EQ(soloed_scene(cache, {}, 1, scene), nullptr);
  const auto first = soloed_scene(cache, {"inner", "top"}, 1, scene);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(soloed_scene(cache, {"top", "inner"}, 1, scene), first);
  EXPECT_NE(soloed_scene(cache, {"top", "inner"}, 2, scene), first);
  // the scene on show is never changed
  EXPECT_FALSE(scene.tracks[0].clips[0].hidden);
}

}  // namespace
}  // namespace lt::app::testing
