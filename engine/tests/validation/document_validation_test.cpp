#include "lt/engine/validation/document_validation.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

std::vector<std::string> paths(const std::vector<ValidationEntry>& entries) {
  std::vector<std::string> out;
  for (const ValidationEntry& e : entries) out.push_back(e.path);
  return out;
}

Json clip(std::string_view id, double left, double duration) {
  return Json{{"id", id}, {"objectType", "shape"}, {"left", left}, {"duration", duration}};
}

Json one_track(Json clips) {
  return Json{{"ppf", 1}, {"tracks", Json::array({Json{{"id", "t"}, {"clips", std::move(clips)}}})}};
}

TEST(DocumentValidation, SceneShapeProblemsStopEarly) {
  const auto report =
      validate_scene(parsed(R"({"ppf": 1, "tracks": {}, "audioTracks": [{"clips": 3}], "clipCounter": -1})"));
  EXPECT_EQ(report.problems, (std::vector<ValidationEntry>{{"tracks", "must be an array"}}));
  EXPECT_EQ(validate_scene(parsed("[]")).problems, (std::vector<ValidationEntry>{{"", "not an object"}}));
  const auto no_ppf = validate_scene(parsed(R"({"ppf": "2", "tracks": []})"));
  EXPECT_EQ(no_ppf.problems.at(0).message,
            R"(must be a positive number (it is the zoom clip.left was saved at); got "2")");
  EXPECT_EQ(validate_scene(parsed(R"({"tracks": []})")).problems.at(0).message,
            "must be a positive number (it is the zoom clip.left was saved at); got null");
}

TEST(DocumentValidation, OverlapsCompareWithTheFurthestReachingClip) {
  EXPECT_TRUE(validate_scene(one_track(Json::array({clip("a", 0, 30), clip("b", 30, 10)}))).problems.empty());
  const auto touching = validate_scene(one_track(Json::array({clip("a", 0, 30), clip("b", 29, 10)})));
  ASSERT_EQ(touching.problems.size(), 1u);
  EXPECT_EQ(touching.problems[0].path, "tracks[0].clips");
  EXPECT_EQ(touching.problems[0].message,
            R"(overlap: "a" occupies frames 0.000-30.000 and "b" starts at 29.000 on the same track)");
  const auto covered =
      validate_scene(one_track(Json::array({clip("c", 30, 10), clip("a", 0, 100), clip("b", 10, 10)})));
  ASSERT_EQ(covered.problems.size(), 2u);
  EXPECT_EQ(covered.problems[0].message,
            R"(overlap: "a" occupies frames 0.000-100.000 and "b" starts at 10.000 on the same track)");
  EXPECT_EQ(covered.problems[1].message,
            R"(overlap: "a" occupies frames 0.000-100.000 and "c" starts at 30.000 on the same track)");
  // A non-object clip still counts and takes part as "?" at 0..0.
  const auto odd = validate_scene(one_track(Json::array({5, clip("a", 0, 10)})));
  EXPECT_EQ(odd.clips, 2u);
  EXPECT_EQ(paths(odd.problems), (std::vector<std::string>{"tracks[0].clips[0]"}));
}

TEST(DocumentValidation, ClipMembersEntriesPropertiesAndPromotedRows) {
  Json bad = parsed(R"({"id": "c", "left": "0", "duration": 0, "cropToFrame": false,
    "containers": {"transform": {"entries": [{"id": "e1", "cap": "transform.placement"}, {"id": "e1"}, {"cap": "x"}],
                                 "promoted": ["tr.e1.position", "tr.e1.gone", 4]}},
    "properties": {"tr.e1.position": {"keyframes": [{"frame": 1, "value": 2, "customEase": [1, 2, 3]},
                                                     {"frame": "x"}, 7, {"frame": 0, "value": 0, "customEase": ["a", "b", "c", "d"]}]},
                   "tr.e2.x": {"static": 1}, "tr.only": 1, "Tr.e9.x": {"static": 1}, "fx.e1.k": {"keyframes": {}}}})");
  const auto report = validate_scene(one_track(Json::array({bad, clip("c", 100, 1)})));
  const std::vector<ValidationEntry> expected = {
      {"tracks[0].clips[0].objectType", "missing"},
      {"tracks[0].clips[0].left", "must be a number (pixels at ppf)"},
      {"tracks[0].clips[0].duration", "must be > 0 frames; got 0"},
      {"tracks[0].clips[0].containers.transform.entries[1].id", "duplicate entry id \"e1\" on one clip"},
      {"tracks[0].clips[0].containers.transform.entries[2].id", "missing"},
      {"tracks[0].clips[0].properties[\"tr.e1.position\"].keyframes[0].customEase",
       "must be four numbers when present"},
      {"tracks[0].clips[0].properties[\"tr.e1.position\"].keyframes[1].frame", "must be a finite number"},
      {"tracks[0].clips[0].properties[\"tr.e1.position\"].keyframes[1].value", "missing"},
      {"tracks[0].clips[0].properties[\"tr.e1.position\"].keyframes[2]", "not an object"},
      {"tracks[0].clips[0].properties[\"tr.e1.position\"].keyframes[3].customEase",
       "must be four numbers when present"},
      {"tracks[0].clips[0].properties[\"tr.e2.x\"]", "names container entry \"e2\", which does not exist on this clip"},
      {"tracks[0].clips[0].properties[\"tr.only\"]", "must be an object with static/keyframes"},
      {"tracks[0].clips[0].properties[\"fx.e1.k\"].keyframes", "must be an array"},
      {"tracks[0].clips[0].containers.transform.promoted[1]",
       "promotes \"tr.e1.gone\", which is not a property on this clip -- the row would render blank"},
      {"tracks[0].clips[0].containers.transform.promoted[2]", "must be a property path string"},
      {"tracks[0].clips[1].id", "duplicate id \"c\", also at tracks[0].clips[0]"},
  };
  EXPECT_EQ(report.problems, expected);
  EXPECT_EQ(paths(report.notes), (std::vector<std::string>{"tracks[0].clips[0].cropToFrame",
                                                           "tracks[0].clips[0].containers.transform.entries[1]"}));
}

TEST(DocumentValidation, NestingIsBoundedAndCounted) {
  Json scene = one_track(Json::array());
  Json* tracks = &scene["tracks"];
  for (int level = 0; level < 34; ++level) {
    Json group = clip("g" + std::to_string(level), 0, 10);
    group["tracks"] = Json::array({Json{{"id", "n"}, {"clips", Json::array()}}});
    (*tracks)[0]["clips"].push_back(std::move(group));
    tracks = &(*tracks)[0]["clips"][0]["tracks"];
  }
  const auto report = validate_scene(scene);
  EXPECT_EQ(report.depth, 33u);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].message, "nesting deeper than 32 -- a cycle in the group tree?");
  EXPECT_EQ(report.problems[0].path.find(".tracks"), std::string("tracks[0].clips[0]").size());
}

TEST(DocumentValidation, ClipCounterMustNotTrailTheIds) {
  Json scene = one_track(Json::array({clip("clip_3", 0, 1), clip("clip_7", 1, 1), clip("clip_9_v2", 2, 1)}));
  scene["clipCounter"] = 5;
  EXPECT_EQ(
      validate_scene(scene).problems,
      (std::vector<ValidationEntry>{{"clipCounter", "is 5 but clip_7 exists -- the next clip created would collide"}}));
  scene["clipCounter"] = 7;
  EXPECT_TRUE(validate_scene(scene).problems.empty());
  scene["clipCounter"] = 5.0;
  EXPECT_TRUE(validate_scene(scene).problems.empty());
}

TEST(DocumentValidation, DocumentsPrefixTimelinePathsAndSummarise) {
  Json scene = one_track(Json::array({clip("a", 0, 10)}));
  scene["tracks"][0].erase("id");
  Json doc = Json{
      {"timelines", Json::array({Json{{"name", "Main"}, {"scene", scene}}, Json{{"name", ""}}, Json{{"scene", 3}}})}};
  const auto report = validate_document(doc);
  EXPECT_EQ(paths(report.problems), (std::vector<std::string>{"timelines[0] \"Main\".scene.tracks[0].id",
                                                              "timelines[1].scene", "timelines[2].scene"}));
  EXPECT_EQ(validation_summary(report), "timelines[0] \"Main\".scene.tracks[0].id: missing (and 2 more)");
  EXPECT_EQ(report.clips, 1u);

  ValidationReport notes;
  notes.notes = {{"x", "first"}, {"y", "second"}};
  EXPECT_EQ(validation_summary(notes), "2 note(s): first");
  notes.problems = {{"p", "bad"}};
  EXPECT_EQ(validation_summary(notes), "p: bad");
  const auto clean = validate_document(one_track(Json::array({clip("a", 0, 10)})));
  EXPECT_EQ(validation_summary(clean), "1 clips on 1 tracks, all valid");
}

}  // namespace
}  // namespace lt::engine
