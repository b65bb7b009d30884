#include "lt/app/modes/scene_pointers.hpp"

#include <gtest/gtest.h>

using lt::app::document_scene_pointers;

TEST(ScenePointers, BareHeldAndProjectScenes) {
  using Pointers = std::vector<std::string>;
  EXPECT_EQ(document_scene_pointers(*lt::parse_json(R"({"tracks":[],"scene":{"tracks":[]}})")), Pointers{""});
  EXPECT_EQ(document_scene_pointers(*lt::parse_json(R"({"scene":{"tracks":5}})")), Pointers{"/scene"});
  EXPECT_EQ(document_scene_pointers(*lt::parse_json(
                R"({"scene":{},"timelines":[{"scene":{"tracks":[]}},{"scene":{}},3,{"scene":{"tracks":[]}}]})")),
            (Pointers{"/timelines/0/scene", "/timelines/3/scene"}));
  EXPECT_TRUE(document_scene_pointers(*lt::parse_json("[1]")).empty());
  EXPECT_TRUE(document_scene_pointers(*lt::parse_json(R"({"timelines":{}})")).empty());
}

TEST(ScenePointers, ProjectCompsChooseTheCurrentTimeline) {
  using lt::app::read_project_comps;
  const auto pick = [](const char* text) { return read_project_comps(*lt::parse_json(text)); };
  EXPECT_EQ(pick(R"({"tracks":[]})")->pointer, "");
  EXPECT_EQ(pick(R"({"scene":{"tracks":[]}})")->pointer, "/scene");
  const auto last =
      pick(R"({"lastTimelineId":"b","timelines":[{"id":"a","scene":{"tracks":[]}},{"id":"b","scene":{"tracks":[]}}]})");
  EXPECT_EQ(last->pointer, "/timelines/1/scene");
  EXPECT_EQ(last->name, "timeline");
  EXPECT_EQ(pick(R"({"lastTimelineId":"z","timelines":[{"id":"a","name":"A","scene":{"tracks":[]}}]})")->name, "A");
  EXPECT_EQ(pick(R"({"timelines":[]})").error(), "the project has no comps");
  EXPECT_EQ(pick(R"({"timelines":[{"name":"Old","scene":{}}]})").error(), "timeline Old has no scene");
  EXPECT_EQ(pick(R"({"other":1})").error(), "not a lumatrope scene, template or project");
}
