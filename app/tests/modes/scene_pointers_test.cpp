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
