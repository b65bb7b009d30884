#include "lt/app/ui_app/derived_state.hpp"

#include <gtest/gtest.h>

#include "app_fixtures.hpp"
#include "lt/app/ui_app/app_status.hpp"

using namespace lt::app;
using lt::Json;
using lt::app::testing::doc;
using lt::app::testing::opened;
using lt::app::testing::project_with_tracks;
using lt::app::testing::row_of;
using lt::app::testing::three_layer_project;

TEST(DerivedState, LinksAndTheirGainsStayParallel) {
  App app = opened(project_with_tracks(R"([{"id": "t1", "clips": [{"id": "a", "objectType": "shape", "duration": 9,
    "paramLinks": [{"from": "x", "mul": 3}, {"from": "p", "to": "q", "mul": 2, "add": 1}, {"from": "r", "to": "s"}]}]}])"));
  app.active_row = 0;
  app.param_link_sel = 2;
  refresh_derived_state(app);
  ASSERT_TRUE(app.selected_clip_json);
  using Link = std::pair<std::string, std::string>;
  EXPECT_EQ(app.param_links, (std::vector<Link>{{"p", "q"}, {"r", "s"}}));
  EXPECT_EQ(app.param_link_gains, (std::vector<std::pair<double, double>>{{2.0, 1.0}, {1.0, 0.0}}));
  EXPECT_FALSE(app.param_link_sel);  // equal to the number of links
  // Links to parameters the card does not show read as missing.
  ASSERT_EQ(app.wire_statuses.size(), 2u);
  EXPECT_EQ(app.wire_statuses[0].target_key, "q");
  EXPECT_EQ(app.wire_statuses[0].status, "Missing");
}

TEST(DerivedState, MixedOnlyWhereKeyedValuesDifferAtThePlayhead) {
  App app = opened(three_layer_project());
  app.active_row = row_of(app, "a");
  app.selected_rows = {row_of(app, "b")};
  app.playhead = 0;
  refresh_derived_state(app);
  const auto opacity_text = [&] {
    for (const PropertyRow& row : app.property_rows) {
      if (row.key == "opacity") return row.value_text;
    }
    return std::string("<none>");
  };
  EXPECT_NE(opacity_text(), "Mixed");  // both 1 at frame 0
  app.playhead = 20;
  refresh_derived_state(app);
  EXPECT_EQ(opacity_text(), "Mixed");      // a at its frame 20 is 0.5, b at its frame -30 is 1
  app.selected_rows = {row_of(app, "c")};  // unkeyed: nothing to compare
  refresh_derived_state(app);
  EXPECT_NE(opacity_text(), "Mixed");
  app.selected_rows = {99};  // not found: no comparison
  refresh_derived_state(app);
  EXPECT_NE(opacity_text(), "Mixed");
  EXPECT_EQ(selected_object_ids(app), (std::vector<std::string>{"a"}));
}

TEST(DerivedState, NoActiveObjectClearsTheCardButKeepsSearchAndDefaults) {
  App app = opened(three_layer_project());
  app.active_row = 0;
  app.bs_kind = 7;
  app.card_hit_sel = 3;
  app.scroll_props = -5;
  refresh_derived_state(app);
  EXPECT_EQ(app.scroll_props, 0.0F);
  EXPECT_EQ(app.card_hit_sel, 0u);
  EXPECT_EQ(defaults_kind_at(app.bs_kind).shape_kind, "line");
  EXPECT_EQ(defaults_kind_at(0).kind, "text");
  const auto defaults = app.defaults_rows.size();
  app.card_hit_list.push_back(CardSearchHit{});
  app.active_row.reset();
  app.scroll_props = 1e6F;
  refresh_derived_state(app);
  EXPECT_FALSE(app.selected_clip_json);
  EXPECT_TRUE(app.param_rows.empty());
  EXPECT_EQ(app.card_hit_list.size(), 1u);
  EXPECT_EQ(app.defaults_rows.size(), defaults);
  EXPECT_EQ(app.scroll_props, 0.0F);  // a few rows never scroll
  EXPECT_EQ(containers_view_json(app), doc(R"({"version": 1, "selected": false})"));
}

TEST(DerivedState, CutsAndTransitionMarkers) {
  App app = opened(project_with_tracks(R"([
    {"id": "t1", "clips": [{"id": "a", "duration": 10, "left": 0, "transitionOut": {"type": "dissolve", "frames": 4}},
                           {"id": "b", "duration": 10, "left": 10.4, "transitionIn": {"type": "nonsense"}}]},
    {"id": "t2", "clips": [{"id": "c", "duration": 10, "left": 10}]}])"));
  ASSERT_EQ(app.clip_cuts.size(), 1u);
  EXPECT_EQ(app.clip_cuts[0].ending_clip, "a");
  EXPECT_EQ(app.clip_cuts[0].starting_clip, "b");
  EXPECT_EQ(app.clip_cuts[0].frame, 10.0);
  ASSERT_EQ(app.transition_markers.size(), 1u);
  EXPECT_EQ(app.transition_markers[0].clip_id, "a");
  EXPECT_EQ(app.transition_markers[0].side, TransitionSide::out);
}

TEST(DerivedState, CardSearchKeepsTheSelectedObjectsHitsFirst) {
  std::vector<ParamRow> rows(2);
  rows[0].label = "Opacity";
  rows[1].label = "Blend";
  rows[1].search_tags = {"opacity"};
  std::vector<CardSearchHit> hits;
  card_search_hits({"opacity"}, rows, 0, "a", hits);
  card_search_hits({"opacity"}, rows, 1, "b", hits);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].object_name, "a");
  EXPECT_EQ(hits[1].object_name, "a");

  App app = opened(three_layer_project());
  app.active_row = 0;
  app.bs_query = "   ";
  refresh_derived_state(app);
  EXPECT_TRUE(app.card_hit_list.empty());
}

TEST(DerivedState, RelationsOfTheActiveObject) {
  App app = opened(project_with_tracks(R"([
    {"id": "t1", "name": "Back", "clips": [{"id": "a", "duration": 50, "label": "Alpha", "maskInvert": true,
      "maskTargets": [{"trackId": "t2", "ranges": [{"start": 0, "end": 48}]},
                      {"trackId": "gone", "ranges": [{"start": 0, "end": 48}]}]}]},
    {"id": "t2", "clips": [{"id": "b", "duration": 50, "parentId": "a", "maskTargets": [{"trackId": "t1"}]}]}])"));
  const auto& scene = *app.scene;
  const auto* a = &lt::engine::collect_scene_clips(scene)[0].get();
  const RelationRecord relation = relation_record_of(app, scene, *a, row_of(app, "a"));
  EXPECT_EQ(relation.mask_tracks, (std::vector<std::string>{"t2", "gone"}));
  EXPECT_EQ(relation.mask_span, "0-48f");
  EXPECT_TRUE(relation.mask_invert);
  EXPECT_EQ(relation.children, (std::vector<std::string>{"b"}));
  EXPECT_EQ(relation.masked_by, (std::vector<std::string>{"b"}));
  const RelationRecord of_b =
      relation_record_of(app, scene, lt::engine::collect_scene_clips(scene)[1].get(), row_of(app, "b"));
  EXPECT_EQ(of_b.parent, "Alpha");

  lt::engine::ClipModel varied;
  varied.maskTargets = {{"t", {{0, 48}}}, {"u", {{10, 48}}}};
  EXPECT_EQ(mask_span_text(varied), "varies");
  EXPECT_EQ(mask_span_text(lt::engine::ClipModel{}), "");
}
