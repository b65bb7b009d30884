// Selector candidates of the open composition and the scene commands' id filters.
#include "lt/app/canvas_eval/scene_candidates.hpp"

#include <gtest/gtest.h>

namespace lt::app {
namespace {

TEST(SceneCandidates, ProvenanceClipTypeOrRect) {
  const auto scene = *engine::read_scene_model(*parse_json(R"({"tracks":[{"id":"t","clips":[
      {"id":"a","objectType":"media","media":{"kind":"video"}},{"id":"b","objectType":"text","text":"Hi"}]}]})"));
  const Json provenance = *parse_json(R"({"b":{"x-scene":{"id":"title","type":"heading","tags":["big",3,"top"]}}})");
  const std::vector<SceneObjectRow> rows{{"a", "Clip A", std::nullopt}, {"b", "Title", "a"}, {"c", "Lost", "zz"}};
  const auto candidates = scene_candidates(rows, {"b"}, &provenance, scene);
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_FALSE(candidates[0].scene_id);
  EXPECT_TRUE(candidates[0].tags.empty());
  EXPECT_EQ(candidates[1].scene_id, "title");
  EXPECT_EQ(candidates[1].type, "heading");
  EXPECT_EQ(candidates[1].tags, (std::vector<std::string>{"big", "top"}));
  EXPECT_EQ(candidates[1].parent, 0u);
  EXPECT_EQ(candidates[1].text, "Hi");
  EXPECT_TRUE(candidates[1].selected);
  EXPECT_EQ(candidates[2].type, "rect");
  EXPECT_FALSE(candidates[2].parent);
}

TEST(SceneCandidates, IdFilters) {
  const std::vector<std::string> ids{"a", "b", "c"};
  EXPECT_EQ(ids_in_set(ids, std::nullopt), ids);
  EXPECT_TRUE(ids_in_set(ids, std::set<std::string>{}).empty());
  EXPECT_EQ(ids_in_set(ids, std::set<std::string>{"c", "a"}), (std::vector<std::string>{"a", "c"}));
  std::size_t cursor = 0;
  EXPECT_EQ(next_id_not_in(ids, cursor, {"a"}), "b");
  EXPECT_EQ(next_id_not_in(ids, cursor, {"a"}), "c");
  EXPECT_FALSE(next_id_not_in(ids, cursor, {"a"}));
}

}  // namespace
}  // namespace lt::app
