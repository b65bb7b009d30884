#include "lt/app/ui_command/preconditions.hpp"

#include <gtest/gtest.h>

#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_command/command_parsing.hpp"
#include "ui_app/app_fixtures.hpp"

using namespace lt::app;
using lt::Json;
using lt::app::testing::opened;
using lt::app::testing::row_of;
using lt::app::testing::three_layer_project;

namespace {

std::optional<std::string> check(const App& app, std::string_view id, std::string_view args = "{}",
                                 CommandOrigin origin = CommandOrigin::person) {
  auto command = parse_command(id, *lt::parse_json(args));
  if (!command) throw std::runtime_error(command.error());
  command->origin = origin;
  return check_command_preconditions(*command, app);
}

void select(App& app, std::initializer_list<std::string_view> ids) {
  app.active_row.reset();
  app.selected_rows.clear();
  for (std::string_view id : ids) {
    if (!app.active_row) {
      app.active_row = row_of(app, id);
    } else {
      app.selected_rows.push_back(row_of(app, id));
    }
  }
}

}  // namespace

// The sentence each test answers with, and that it passes once the state is there.
TEST(Preconditions, SelectionTests) {
  App app = opened(three_layer_project());
  struct Case {
    std::string_view id;
    std::string_view args;
    std::string_view refusal;
  };
  const Case nothing_selected[] = {
      {"property.set", R"({"key": "opacity", "value": 1})", "select an object first, or pass its id"},
      {"effect.remove", R"({"entry": "e1"})", "select an object first, or pass its id"},
      {"effect.remove", "{}", "no effect is open in the basement"},
      {"edit.delete", "{}", "nothing is selected"},
      {"edit.group", "{}", "select at least one object"},
      {"preset.apply", "{}", "select an object to animate first"},
      {"align.apply", "{}", "select objects first"},
      {"object.enter", "{}", "nothing is selected"},
      {"layer.expand", "{}", "select a compound path first"},
      {"mask.make", "{}", "select two or more objects"},
      {"path.combine", "{}", "select two or more vector objects"},
      {"path.part.list", "{}", "select a path first"},
      {"point.remove", "{}", "no point is selected"},
      {"path.finish", "{}", "no path is being drawn"},
      {"layout.align", R"({"mode": "left", "ids": null})", "select an object first, or pass its id"},
      {"key.select", "{}", "select an object first, or pass its id"},
  };
  for (const Case& c : nothing_selected) EXPECT_EQ(check(app, c.id, c.args), std::string(c.refusal)) << c.id;

  // Arguments that name their target pass without a selection.
  EXPECT_EQ(check(app, "object.enter", R"({"id": "a"})"), std::nullopt);
  EXPECT_EQ(check(app, "layer.expand", R"({"layer": "a"})"), std::nullopt);
  EXPECT_EQ(check(app, "layout.align", R"({"mode": "left", "ids": ["a"]})"), std::nullopt);
  // Commands without a row, helpers without a test and the late tool commands never refuse.
  for (std::string_view id : {"param.list", "param.promote", "tool.mode", "tool.state", "scene.get", "view.fit"}) {
    EXPECT_EQ(check(app, id), std::nullopt) << id;
  }

  select(app, {"a", "b", "c"});
  EXPECT_EQ(check(app, "property.set", R"({"key": "opacity", "value": 1})"), std::nullopt);
  EXPECT_EQ(check(app, "mask.make"), std::nullopt);
  EXPECT_EQ(check(app, "path.join"), std::string("select exactly two open paths"));
  select(app, {"a", "b"});
  EXPECT_EQ(check(app, "path.join"), std::nullopt);
  // A rectangle has no stored path.
  EXPECT_EQ(check(app, "select.point"), std::string("the selection has no path"));
  EXPECT_EQ(check(app, "path.release_compound"), std::string("select a compound path first"));
}

TEST(Preconditions, ParentAssignPicksItsSentenceByItsArguments) {
  App app = opened(three_layer_project());
  select(app, {"a", "b"});
  EXPECT_EQ(check(app, "parent.assign", R"({"parent": "a", "children": []})"),
            std::string("parent.assign needs children with parent"));
  EXPECT_EQ(check(app, "parent.assign", R"({"children": ["b"]})"),
            std::string("children needs parent: name the parent, or pass ids with the parent first"));
  EXPECT_EQ(check(app, "parent.assign"), std::nullopt);
  select(app, {"a"});
  EXPECT_EQ(check(app, "parent.assign"), std::string("select two or more objects"));
  EXPECT_EQ(check(app, "parent.assign", R"({"parent": "a", "children": ["b"]})"), std::nullopt);
}

TEST(Preconditions, HistoryAndUnsavedWork) {
  App app = opened(three_layer_project());
  EXPECT_EQ(check(app, "edit.undo"), std::string("nothing to undo"));
  EXPECT_EQ(check(app, "edit.redo"), std::string("nothing to redo"));
  EXPECT_EQ(check(app, "app.quit"), std::nullopt);

  ASSERT_TRUE(apply_scene_edit(app, [](Json& scene) {
                scene["tracks"][0]["clips"][0]["label"] = "moved";
                return lt::engine::edit_done();
              }).changed);
  EXPECT_EQ(check(app, "edit.undo"), std::nullopt);
  EXPECT_EQ(check(app, "edit.redo"), std::string("nothing to redo"));

  const std::string unsaved =
      "the open project has unsaved changes - save it, or pass force: true to close without saving";
  EXPECT_EQ(check(app, "app.quit"), unsaved);
  EXPECT_EQ(check(app, "app.quit", R"({"force": "yes"})"), unsaved);
  EXPECT_EQ(check(app, "app.quit", R"({"force": true})"), std::nullopt);
  // An agent cannot discard the person's work, and is not told it can.
  const auto agent = check(app, "app.quit", R"({"force": true})", CommandOrigin::agent);
  ASSERT_TRUE(agent);
  EXPECT_EQ(agent->find("force"), std::string::npos) << *agent;
}

TEST(Preconditions, CompositionMarksAndTemplates) {
  App app = opened(three_layer_project());
  EXPECT_EQ(check(app, "comp.trim"), std::string("nothing is marked - press I or O first"));
  EXPECT_EQ(check(app, "comp.duration"), std::nullopt);
  EXPECT_EQ(check(app, "export.run"), std::nullopt);

  Json marked = three_layer_project();
  marked["timelines"][0]["scene"]["workEnd"] = 40;
  App out_only = opened(marked);
  EXPECT_EQ(check(out_only, "comp.trim"), std::nullopt);

  Json pending = three_layer_project();
  pending["timelines"][0]["scene"]["tracks"][2]["clips"][0]["templatePending"] = true;
  App waiting = opened(pending);
  EXPECT_EQ(check(waiting, "export.plan"), std::string("Apply every pending template before exporting"));
  EXPECT_EQ(check(waiting, "aftereffects.send"), std::string("Apply every pending template before sending"));
  EXPECT_EQ(check(waiting, "resolve.send"), std::string("Apply every pending template before sending"));

  App closed;
  EXPECT_EQ(check(closed, "comp.trim"), std::string("there is no composition"));
  EXPECT_EQ(check(closed, "resolve.send"), std::string("there is no composition to send"));
  EXPECT_EQ(check(closed, "resolve.clip"), std::string("no Resolve clip position is targeted"));
  closed.resolve_target_frame = 12.0;
  EXPECT_EQ(check(closed, "resolve.clip"), std::nullopt);
}

TEST(Preconditions, SelectAllLooksAtTheEditingScope) {
  App app = opened(lt::app::testing::project_with_tracks(R"([{"id": "t1", "clips": []}])"));
  EXPECT_EQ(check(app, "select.all"), std::string("nothing to select - the comp has no objects"));
  App full = opened(three_layer_project());
  EXPECT_EQ(check(full, "select.all"), std::nullopt);
}
