#include <gtest/gtest.h>

#include "lt/engine/links/scene_wiring.hpp"

namespace lt::engine {
namespace {

Json scene_of(const char* text) { return parse_json(text).value(); }

TEST(SceneWiring, ReadsPortsAndLinksOfEveryWiredClip) {
  const auto wiring = read_clip_wiring(scene_of(R"({"tracks":[{"clips":[
      {"id":"a","paramLinks":[{"from":"tr.e.x","to":"tr.e.y"}]},
      {"id":"plain"},
      {"id":"g","tracks":[{"clips":[{"id":"b","inPorts":[{"id":"p","clip":"a","path":"tr.e.y"}]}]}]}]}]})"));
  ASSERT_EQ(wiring.clips.size(), 2u);
  EXPECT_EQ(wiring.clips[0].clip_id, "a");
  EXPECT_EQ(wiring.clips[1].clip_id, "b");  // found inside the group
  EXPECT_EQ(wiring.clips[1].edges, (std::vector<WireEdge>{{"a/tr.e.y", "b/in.p"}}));
  EXPECT_TRUE(wiring.cycle_params.empty());
}

TEST(SceneWiring, LoopsWithinAndAcrossClips) {
  const auto within = read_clip_wiring(scene_of(R"({"id":"a","paramLinks":[
      {"from":"tr.e.x","to":"tr.e.y"},{"from":"tr.e.y","to":"tr.e.x"},{"from":"tr.e.x","to":"tr.e.z"}]})"));
  EXPECT_EQ(within.cycle_params, (std::set<std::string>{"a/tr.e.x", "a/tr.e.y"}));

  const auto across = read_clip_wiring(scene_of(R"({"tracks":[{"clips":[
      {"id":"a","inPorts":[{"id":"q","clip":"b","path":"tr.e.y"}],"paramLinks":[{"from":"in.q","to":"tr.e.x"}]},
      {"id":"b","inPorts":[{"id":"p","clip":"a","path":"tr.e.x"}],"paramLinks":[{"from":"in.p","to":"tr.e.y"}]}]}]})"));
  EXPECT_EQ(across.cycle_params, (std::set<std::string>{"a/in.q", "a/tr.e.x", "b/in.p", "b/tr.e.y"}));

  const auto self = read_clip_wiring(scene_of(R"({"id":"a","paramLinks":[{"from":"tr.e.x","to":"tr.e.x"}]})"));
  EXPECT_EQ(self.cycle_params, (std::set<std::string>{"a/tr.e.x"}));
}

TEST(SceneWiring, LongChainsAndDeepGroupsStayBounded) {
  Json links = Json::array();
  for (int i = 0; i < 20000; ++i) links.push_back({{"from", "k" + std::to_string(i)}, {"to", "k" + std::to_string(i + 1)}});
  links.push_back({{"from", "k20000"}, {"to", "k0"}});
  const auto chain = read_clip_wiring(Json{{"id", "a"}, {"paramLinks", links}});
  EXPECT_EQ(chain.cycle_params.size(), 20001u);

  Json clip = {{"id", "leaf"}, {"paramLinks", {{{"from", "a"}, {"to", "b"}}}}};
  for (int i = 0; i < 100; ++i) clip = Json{{"id", "g" + std::to_string(i)}, {"tracks", {{{"clips", {clip}}}}}};
  EXPECT_TRUE(read_clip_wiring(Json{{"tracks", {{{"clips", {clip}}}}}}).clips.empty());
}

}  // namespace
}  // namespace lt::engine
