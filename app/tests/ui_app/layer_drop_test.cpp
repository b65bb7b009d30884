#include "lt/app/ui_app/layer_drop.hpp"

#include <gtest/gtest.h>

#include "app_fixtures.hpp"
#include "lt/engine/history/edit_history.hpp"

using namespace lt::app;
using lt::Json;
using lt::app::testing::opened;
using lt::app::testing::project_with_tracks;
using lt::app::testing::row_of;
using lt::app::testing::three_layer_project;

TEST(LayerDrop, RefusalsChangeNothing) {
  App app = opened(three_layer_project());
  const Json document = *app.document;
  const auto history = lt::engine::history_len(app.history);
  const std::tuple<std::string_view, std::string_view, std::string_view, std::string_view> cases[] = {
      {"a", "a", "above", "unchanged: a layer cannot be dropped on itself"},
      {"zz", "a", "above", "no such layer"},
      {"a", "zz", "", "no such layer"},
      {"a", "d", "above", "unchanged: a locked track cannot take part"},
      {"b", "a", "above", "unchanged: already there"},
      {"a", "b", "below", "unchanged: already there"},
  };
  for (const auto& [layer, target, position, reply] : cases) {
    EXPECT_FALSE(drop_layer(app, layer, target, position));
    EXPECT_EQ(app.reply, reply) << layer << " " << target << " " << position;
  }
  app.layer_by_parent = true;
  EXPECT_FALSE(drop_layer(app, "a", "c", "above"));
  EXPECT_EQ(app.reply, "unchanged: restacking is in the stack view");
  EXPECT_TRUE(lt::strict_equal(*app.document, document));
  EXPECT_EQ(lt::engine::history_len(app.history), history);
  EXPECT_FALSE(app.unsaved_changes);
}

TEST(LayerDrop, ParentingAndItsLoops) {
  App app = opened(three_layer_project());
  // Any text other than exactly "above" or "below" parents.
  ASSERT_TRUE(drop_layer(app, "a", "b", "Above"));
  EXPECT_EQ(app.reply, "parented to b");
  EXPECT_EQ(app.timeline_rows[*app.active_row].id, "a");
  EXPECT_TRUE(app.unsaved_changes);
  EXPECT_FALSE(drop_layer(app, "a", "b", ""));
  EXPECT_EQ(app.reply, "unchanged: it is already its child");
  EXPECT_FALSE(drop_layer(app, "b", "a", ""));
  EXPECT_EQ(app.reply, "unchanged: that would make a loop");
}

TEST(LayerDrop, RestackingMovesTheTrackNextToTheTarget) {
  App app = opened(three_layer_project());
  ASSERT_TRUE(drop_layer(app, "a", "c", "above")) << app.reply;
  EXPECT_EQ(app.reply, "stacked above");
  const Json& tracks = (*app.document)["timelines"][0]["scene"]["tracks"];
  EXPECT_EQ(tracks[0]["id"], "t2");
  EXPECT_EQ(tracks[1]["id"], "t3");
  EXPECT_EQ(tracks[2]["id"], "t1");
  EXPECT_EQ(app.timeline_rows[*app.active_row].id, "a");

  App shared = opened(project_with_tracks(R"([
    {"id": "t1", "clips": [{"id": "a", "duration": 5}, {"id": "b", "left": 10, "duration": 5}]},
    {"id": "t2", "clips": [{"id": "c", "duration": 5}]}])"));
  EXPECT_FALSE(drop_layer(shared, "a", "c", "above"));
  EXPECT_EQ(shared.reply, "unchanged: the layer shares its track");
}
