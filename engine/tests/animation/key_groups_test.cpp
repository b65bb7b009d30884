#include "lt/engine/animation/key_groups.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

TEST(KeyGroups, ReadAndWrite) {
  Json clip = Json::parse(R"json({"keyGroups":[
      {"spans":[{"end":10,"start":30,"property":"tr.e.angle"}],"id":"kg_1"},
      {"id":5,"color":"hsl(1, 2%, 3%)","spans":[{"property":"a","start":0,"end":1}]},
      {"id":"kg_2","spans":[{"property":"a","start":"0","end":1},{"property":3,"start":0,"end":1}]},
      {"id":"kg_3","color":7,"spans":[{"property":"b","start":1,"end":2}]}]})json");
  auto groups = read_key_groups(clip);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].color, "hsl(210, 68%, 58%)");
  EXPECT_EQ(groups[0].spans[0], (KeySpan{"tr.e.angle", 10, 30}));
  EXPECT_EQ(groups[1].id, "kg_3");
  EXPECT_EQ(compact_json_text(key_groups_json(groups)),
            R"json([{"id":"kg_1","color":"hsl(210, 68%, 58%)","spans":[{"property":"tr.e.angle","start":10.0,"end":30.0}]},)json"
            R"json({"id":"kg_3","color":"hsl(210, 68%, 58%)","spans":[{"property":"b","start":1.0,"end":2.0}]}])json");
  EXPECT_TRUE(read_key_groups(Json::parse(R"({"keyGroups":{}})")).empty());

  Json scene = {{"tracks", Json::array({{{"id", "track_1"}, {"clips", Json::array({clip})}}})}};
  scene["tracks"][0]["clips"][0]["id"] = "clip_4";
  scene["tracks"][0]["clips"][0]["duration"] = 30;
  EXPECT_EQ(clip_key_groups(scene, "clip_4").size(), 2u);
  EXPECT_TRUE(clip_key_groups(scene, "clip_5").empty());
}

TEST(KeyGroups, IdsColoursAndSpans) {
  EXPECT_EQ(next_key_group_id({}), "kg_1");
  std::vector<KeyGroup> groups{{"kg_1", "", {}}, {"kg_3", "", {}}};
  EXPECT_EQ(next_key_group_id(groups), "kg_4");
  const char* expected[] = {"hsl(0, 68%, 58%)",   "hsl(138, 68%, 58%)", "hsl(275, 68%, 58%)",
                            "hsl(53, 68%, 58%)",  "hsl(190, 68%, 58%)", "hsl(328, 68%, 58%)"};
  for (std::uint64_t n = 0; n < 6; ++n) EXPECT_EQ(new_key_group_color(n), expected[n]);

  std::vector<std::pair<std::string, double>> selected{{"b", 5}, {"a", 3}, {"b", 1}, {"b", 9}};
  EXPECT_EQ(spans_from_keyframes(selected), (std::vector<KeySpan>{{"b", 1, 9}, {"a", 3, 3}}));
}

TEST(KeyGroups, OverlapAndMoveRange) {
  std::vector<KeyGroup> groups{{"kg_1", "", {{"p", 10, 20}}}, {"kg_2", "", {{"q", 0, 5}, {"p", 40, 50}}}};
  EXPECT_EQ(key_group_overlap(groups, "p", 20, 25), "p");
  EXPECT_FALSE(key_group_overlap(groups, "p", 21, 25));
  EXPECT_FALSE(key_group_overlap(groups, "r", 0, 100));

  std::vector<KeyGroup> alone{groups[0]};
  std::vector<double> frames{10, 15, 20};
  EXPECT_EQ(key_group_move_range(groups[0], "p", frames, alone, 100), (std::pair<double, double>{-10, 80}));
  frames = {5, 10, 20, 45};
  EXPECT_EQ(key_group_move_range(groups[0], "p", frames, groups, 100), (std::pair<double, double>{-4, 19}));
  auto unbounded = key_group_move_range(groups[0], "q", frames, groups, 100);
  EXPECT_TRUE(std::isinf(unbounded.first) && unbounded.first < 0);
  EXPECT_TRUE(std::isinf(unbounded.second) && unbounded.second > 0);
}

TEST(KeyGroups, HslColours) {
  struct Case {
    const char* text;
    Rgb8 rgb;
  };
  const Case cases[] = {
      {"hsl(210, 68%, 58%)", {75, 148, 221}}, {"hsl(210,68,58)", {75, 148, 221}},
      {"  hsl(0, 68%, 58%) ", {221, 75, 75}}, {"hsl(-150, 68%, 58%)", {75, 148, 221}},
      {"hsl(360, 68%, 58%)", {221, 75, 75}},  {"hsl(0, 68%, 58%, 0.5)", {221, 75, 75}},
      {"hsl(0, 500%%, 58%)", {255, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_hsl_color(c.text), c.rgb) << c.text;
  for (const char* bad : {"HSL(210, 68%, 58%)", "#4b94dd", "hsl(210, 68%)", "hsl(a, 1, 2)", "hsl(1, 2, 3"}) {
    EXPECT_FALSE(parse_hsl_color(bad)) << bad;
  }
  EXPECT_EQ(key_group_rgb({"kg_1", "#fff", {}}), (Rgb8{138, 180, 248}));
}

}  // namespace
}  // namespace lt::engine
