// The scene commands' small pieces: change log, style key order, scene types, nesting and masks.
#include "lt/app/design/scene_command_utilities.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace lt::app {
namespace {

Json json(std::string_view text) { return Json::parse(text); }

TEST(SceneCommandUtilities, ChangeLogKeepsFirstTouchAndMovesTheLastMemberIntoTheGap) {
  SceneChangeLog log;
  record_scene_change(log, "c1", "/x", json(R"({"changed": true, "code": "ok", "why": "moved"})"));
  record_scene_change(log, "c2", "/y", json(R"({"object": "old", "why": "kept"})"));
  record_scene_change(log, "c1", "/z", json(R"("plain")"));
  EXPECT_EQ(log.touched, (std::vector<std::string>{"c1", "c2"}));
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(compact_json_text(log.entries[0]), R"({"path":"/x","code":"ok","why":"moved","object":"c1"})");
  EXPECT_EQ(compact_json_text(log.entries[1]), R"({"object":"c2","why":"kept","path":"/y"})");
  EXPECT_EQ(log.entries[2], "plain");
}

TEST(SceneCommandUtilities, StyleKeysApplyFontFirstAndPositionLast) {
  std::vector<std::string> keys{"x", "fontSize", "fill", "fontFamily", "y", "overflow", "height", "verticalAlign"};
  std::stable_sort(keys.begin(), keys.end(),
                   [](const std::string& a, const std::string& b) { return style_key_group(a) < style_key_group(b); });
  EXPECT_EQ(keys, (std::vector<std::string>{"fontFamily", "overflow", "fontSize", "height", "verticalAlign", "fill",
                                            "x", "y"}));
  EXPECT_EQ(style_key_group(""), 5);
  EXPECT_EQ(style_key_group("FontSize"), 5);
}

TEST(SceneCommandUtilities, SceneTypesOfObjects) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"objectType": "text"})", "text"},
      {R"({"objectType": "nestedTimeline"})", "comp"},
      {R"({"objectType": "media"})", "picture"},
      {R"({"objectType": "media", "media": {"kind": "audio"}})", "audio"},
      {R"({"objectType": "shape"})", "rect"},
      {R"({"objectType": "shape", "properties": {"src.geometry_ngon.points": {"static": 5}}})", "polygon"},
      {R"({"objectType": "shape", "properties": {"src.geometry_star.points": {"static": 5}}})", "star"},
      {R"({"objectType": "odd"})", "odd"},
      {R"({})", ""},
  };
  for (const auto& [clip, type] : cases) {
    EXPECT_EQ(scene_type_of_object(engine::read_clip_model(json(clip))), type) << clip;
  }
}

TEST(SceneCommandUtilities, NestingPlacesEachObjectOnce) {
  std::map<std::string, Json> objects{{"a", json(R"({"id": "a"})")},
                                      {"b", json(R"({"id": "b"})")},
                                      {"c", json(R"({"id": "c"})")},
                                      {"d", json(R"("not an object")")}};
  const std::map<std::string, std::vector<std::string>> children{{"a", {"c"}}, {"b", {"c", "missing"}}, {"d", {"x"}}};
  const auto nested = nest_scene_objects({"a", "b", "d", "a"}, objects, children);
  ASSERT_EQ(nested.size(), 3u);
  EXPECT_EQ(compact_json_text(nested[0]), R"({"id":"a","children":[{"id":"c"}]})");
  EXPECT_EQ(compact_json_text(nested[1]), R"({"id":"b"})");  // c went under a; no empty children list
  EXPECT_EQ(nested[2], "not an object");
  EXPECT_TRUE(objects.empty());
}

TEST(SceneCommandUtilities, MasksOnTheObjectsTrackDecideItsInversion) {
  auto scene = engine::read_scene_model(json(R"({"tracks": [
      {"id": "t1", "clips": [{"id": "obj", "objectType": "shape"}, {"id": "lone", "objectType": "shape"}]},
      {"id": "t2", "clips": [
        {"id": "m1", "objectType": "shape", "isMask": true, "maskInvert": true, "maskTargets": [{"trackId": "t1"}]},
        {"id": "m2", "objectType": "shape", "useAsMatte": true, "maskTargets": [{"trackId": "t1"}]},
        {"id": "m3", "objectType": "shape", "isMask": true, "maskInvert": true, "maskTargets": [{"trackId": "t2"}]}]},
      {"id": "t3", "clips": [{"id": "plain", "objectType": "shape", "maskTargets": [{"trackId": "t1"}]}]}]})"));
  ASSERT_TRUE(scene);
  const auto ids = [&](std::string_view id) {
    std::vector<std::string> out;
    for (const engine::ClipModel& mask : masks_on_track(*scene, id)) out.push_back(mask.id);
    return out;
  };
  EXPECT_EQ(ids("obj"), (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(ids("m1"), (std::vector<std::string>{"m3"}));  // a mask never acts on itself
  EXPECT_TRUE(ids("nowhere").empty());
  const auto clip = [&](std::string_view id) -> const engine::ClipModel& {
    for (const engine::ClipModel& each : engine::collect_scene_clips(*scene)) {
      if (each.id == id) return each;
    }
    throw std::runtime_error("no clip");
  };
  EXPECT_FALSE(effective_mask_invert(clip("obj"), *scene));  // one of its two masks is not inverted
  EXPECT_TRUE(effective_mask_invert(clip("m1"), *scene));    // a mask's own flag
  EXPECT_FALSE(effective_mask_invert(clip("plain"), *scene));  // no mask targets its track
  EXPECT_FALSE(effective_mask_invert(clip("m2"), *scene));  // a matte that is not inverted
}

}  // namespace
}  // namespace lt::app
