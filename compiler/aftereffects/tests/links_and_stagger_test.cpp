#include <gtest/gtest.h>

#include "links/link_filters.hpp"
#include "links/param_links.hpp"
#include "plan_test_support.hpp"
#include "text/stagger_tracks.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

TEST(Stagger, AnimatorsFromSampledTracks) {
  const StaggerAnimatorSpec scale{"Stagger scale",     "ADBE Text Scale 3D", "scale_x", "scale_y", 1,
                                  stagger_scale_value, stagger_scale_amount, true,      100};
  const Json record = *combine_sampled_tracks(json(R"({"scale_x":{"start":4,"values":[1,1.2,"a",0.9]}})"), scale);
  EXPECT_EQ(compact_json_text(member_names(record)), R"(["name","match","start","value","amounts"])");
  EXPECT_NEAR(num(record["value"][0]), 20, 1e-9);
  EXPECT_NEAR(num(record["value"][1]), 0.0001, 1e-12);
  EXPECT_NEAR(num(record["amounts"][1][0]), -100, 1e-9);
  EXPECT_NEAR(num(record["amounts"][2][0]), 50, 1e-9);
  EXPECT_EQ(record["amounts"][2].size(), 3u);

  const StaggerAnimatorSpec offset{"Stagger offset",           "ADBE Text Position 3D", "offset_x", "offset_y", 0,
                                   [](double s) { return s; }, stagger_ratio_amount,    true,       0};
  const Json moved = *combine_sampled_tracks(
      json(R"({"offset_x":{"start":0,"values":[0,5,-10]},"offset_y":{"start":9,"values":[2]}})"), offset);
  EXPECT_EQ(compact_json_text(moved["amounts"]), "[[0.0,100.0,0.0],[50.0,100.0,0.0],[-100.0,100.0,0.0]]");
  EXPECT_FALSE(combine_sampled_tracks(json(R"({"offset_x":{"start":"0","values":[1]}})"), offset).has_value());

  EXPECT_EQ(stagger_delays(5, false, 1, 4, 0, 5), (std::vector<double>{0, 4, 8, 12, 16}));
  EXPECT_EQ(stagger_delays(5, false, 2, 4, 0, 5), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(stagger_delays(5, true, 1, 4, 0, 5), (std::vector<double>{16, 12, 8, 4, 0}));
  EXPECT_EQ(stagger_delays(1, false, 2, 4, 0, 1), (std::vector<double>{0}));
  EXPECT_EQ(compact_json_text(opacity_amounts({1, 0.25})), "[0.0,75.0]");
  EXPECT_EQ(compact_json_text(ratio_amounts({-30, 15}, 30)), "[-100.0,50.0]");
  EXPECT_NEAR((*stagger_blur_part_value(json("10"), 1920))[0], 40.825, 1e-9);
  EXPECT_FALSE(stagger_blur_part_value(json(R"("10")"), 1920).has_value());
}

TEST(LinkFilters, CollectorsAndNotes) {
  EXPECT_EQ(collect_xy_points(json(R"([[0,10],[5],"s",[20,30,99],[1,"a"]])")),
            (std::vector<std::pair<double, double>>{{0, 10}, {20, 30}}));
  EXPECT_EQ(unread_copy_keys({"dx", "visible", "scale", "blur"}), (std::vector<std::string>{"visible", "blur"}));
  Json props = json(R"({"ADBE Displacement Map-0007|Edge Behavior":1,"a":2,"edge behavior":3})");
  drop_edge_behavior_props(props);
  EXPECT_EQ(compact_json_text(props), R"({"a":2,"edge behavior":3})");

  PlanBuild build;
  build.comp_layers["clip_2"].readable_fx_params.insert("fx_1.size");
  std::vector<ParamLink> links{{"angle", "blend", "clip_9"},     {"angle", "fx", "clip_2"},
                               {"angle", "fx_1.size", "clip_2"}, {"angle", "fx_1.amount", "clip_2"},
                               {"fx_3.size", "blend", "clip_2"}, {"blend", "angle", {}}};
  keep_links_from_plan_clips(links, build);
  EXPECT_EQ(links.size(), 5u);
  std::vector<std::string> notes;
  drop_unreadable_sender_links(links, build, notes);
  EXPECT_EQ(links.size(), 4u);
  drop_links_of_gathered_layer(links, notes);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].to, "fx_3.size");
  EXPECT_EQ(
      notes[0],
      "wire from another clip (clip_2): fx_1.amount -> angle: the sender's layer cannot be read for this param, so the "
      "baked value stays");
  EXPECT_EQ(collect_from_clips(nullptr).size(), 0u);
}

TEST(ParamLinks, OutcomesAndKeyedTests) {
  const Json object = json(R"({"kind":"shape","shape":{"kind":"rectangle"},
    "scale_x_keyframes":[{"frame":0,"value":1}],"size_keyframes":[{"frame":0,"value":1},{"frame":5,"value":2}],
    "angle_keyframes":[{"frame":0,"value":1}],"anchor_x_keyframes":[{"frame":0,"value":1}],
    "node_graph":{"nodes":[{"id":"fx_1","type":"shadow"},{"id":"fx_2","type":"huesat"},{"id":"fx_3"}]},
    "param_links":[{"to":"scale_x","from":"angle"},{},{"to":"fx_2.hue","from":"fx_1.red"},{"to":"fx_9.size","from":"blend"},
                   {"to":"blend","from":"angle","mul":2},{"to":"fx_2.hue","from":"fx_1.red","from_clip":"c","from_kind":"shape","from_shape_kind":"ellipse"}]})");
  EXPECT_TRUE(param_has_keyframes(object, "scale_x"));
  EXPECT_FALSE(param_has_keyframes(object, "angle"));
  EXPECT_TRUE(param_has_keyframes(object, "anchor_x"));
  const auto links = build_param_links(object);
  ASSERT_EQ(links.size(), 6u);
  EXPECT_EQ(links[0].outcome.why, "the driven param has keyframes, so its animation is kept");
  EXPECT_EQ(links[1].link.to, "?");
  EXPECT_EQ(links[1].outcome.why, "a param cannot drive itself");
  EXPECT_EQ(links[2].outcome.kind, AeLinkVerdict::Kind::baked);
  EXPECT_EQ(links[3].outcome.kind, AeLinkVerdict::Kind::baked);
  EXPECT_EQ(links[4].outcome.kind, AeLinkVerdict::Kind::live);
  EXPECT_EQ(links[4].link.mul, 2.0);
  EXPECT_EQ(links[5].outcome.kind, AeLinkVerdict::Kind::live);
  EXPECT_EQ(find_graph_node(object, "fx_1."), (std::pair<std::string, std::string>{"shadow", ""}));
  EXPECT_FALSE(find_graph_node(object, "fx_3.size").has_value());
  EXPECT_EQ(collect_fx_driver_links(links).size(), 1u);
  EXPECT_EQ(links_outside_positions(links, {0, 2}).size(), 4u);
}

}  // namespace
}  // namespace lt::ae

#include "links/list_searches.hpp"

namespace lt::ae {
namespace {

TEST(ListSearches, ContoursFramesFontsAndLiveLinks) {
  EXPECT_EQ(visible_items(test::json(R"([{"visible":false},{"visible":0},3])")).size(), 2u);
  EXPECT_EQ(frames_of_two_key_lists(test::json(R"([{"frame":0},{"frame":10}])"),
                                    test::json(R"([{"frame":0},{"frame":"3"},{"frame":5}])")),
            (std::vector<double>{0, 10, 0, 5}));
  const std::vector<FontInstance> instances{
      {std::vector<std::pair<std::string, float>>{{"wdth", 100.f}, {"wght", 700.f}}, 0},
      {std::vector<std::pair<std::string, float>>{{"wght", 700.f}, {"wdth", 100.f}, {"opsz", 12.f}}, 1},
      {std::nullopt, 2},
      {std::vector<std::pair<std::string, float>>{{"wght", 700.0004f}, {"wdth", 100.f}}, 3}};
  const FontInstance* found = find_font_instance(instances, {{"wght", 700.f}, {"wdth", 100.f}});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->index, 3u);
  std::vector<JudgedLink> links{{ParamLink{"a", "b", {}}, AeLinkVerdict::live()},
                                {ParamLink{"c", "d", {}}, AeLinkVerdict::baked()}};
  EXPECT_EQ(keep_live_links(std::move(links)).size(), 1u);
}

}  // namespace
}  // namespace lt::ae
