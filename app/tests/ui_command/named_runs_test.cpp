#include "lt/app/ui_command/named_runs.hpp"

#include <gtest/gtest.h>

#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_command/command_log.hpp"
#include "lt/app/ui_command/command_running.hpp"
#include "lt/app/ui_command/result_details.hpp"
#include "lt/app/ui_command/time_members.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "ui_app/app_fixtures.hpp"

using namespace lt::app;
using lt::Json;
using lt::app::testing::opened;
using lt::app::testing::row_of;
using lt::app::testing::three_layer_project;

namespace {

Json args(std::string_view text) { return *lt::parse_json(text); }

}  // namespace

TEST(NamedRuns, UpdatePauseHoldsEveryIdButAppUpdate) {
  App app = opened(three_layer_project());
  app.update_restore_open = true;
  const std::string paused = "Update startup/restart is preserving the checkpointed session; editor changes are paused";
  for (std::string_view id : {"property.set", "scene.get", "no.such.thing", "edit.undo"}) {
    const CommandResult result = run_named_command(app, id, args(R"({"id": "a"})"));
    EXPECT_EQ(result.reply, paused) << id;
    EXPECT_FALSE(result.changed);
  }
  EXPECT_TRUE(selected_object_ids(app).empty());  // not even the target was selected
  EXPECT_NE(run_named_command(app, "app.update", Json::object()).reply, paused);
}

TEST(NamedRuns, TargetsBecomeTheSelection) {
  App app = opened(three_layer_project());
  const Json before = *app.document;
  struct Case {
    std::string_view given;
    std::string_view reply;
  };
  const Case refusals[] = {
      {R"({"ids": [], "key": "opacity", "value": 1})", "`ids` was empty - omit it to act on the selection"},
      {R"({"id": "zz", "key": "opacity", "value": 1})", "no object with id zz"},
      {R"({"ids": ["a", 3], "key": "opacity", "value": 1})", "`ids` must be a list of object ids"},
  };
  for (const Case& c : refusals) {
    const CommandResult result = run_named_command(app, "property.set", args(c.given));
    EXPECT_EQ(result.reply, c.reply) << c.given;
    EXPECT_FALSE(result.changed);
    EXPECT_TRUE(selected_object_ids(app).empty()) << c.given;
  }
  EXPECT_TRUE(lt::strict_equal(*app.document, before));

  const CommandResult set =
      run_named_command(app, "property.set", args(R"({"ids": ["b", "a"], "key": "opacity", "value": 0.5})"));
  EXPECT_TRUE(set.changed) << set.reply;
  EXPECT_EQ(selected_object_ids(app), (std::vector<std::string>{"b", "a"}));
  // Objects on a locked track are not selected.
  (void)run_named_command(app, "property.get", args(R"({"ids": ["d", "c"], "key": "opacity"})"));
  EXPECT_EQ(selected_object_ids(app), (std::vector<std::string>{"c"}));
  // select.add keeps what is selected and adds each id once.
  (void)run_named_command(app, "select.add", args(R"({"ids": ["a", "c"]})"));
  EXPECT_EQ(selected_object_ids(app), (std::vector<std::string>{"c", "a"}));
}

TEST(NamedRuns, UnknownMembersAreRefusedAfterTheParser) {
  App app = opened(three_layer_project());
  const CommandResult parser_first =
      run_named_command(app, "property.set", args(R"({"id": "a", "key": "opacity", "valeu": 1})"));
  EXPECT_EQ(parser_first.reply, "property.set needs a `value`");
  const CommandResult unknown =
      run_named_command(app, "property.set", args(R"({"id": "a", "key": "opacity", "value": 1, "frame": 3, "at": 2})"));
  EXPECT_EQ(unknown.reply, R"(property.set has no argument "frame", "at" - it takes key, value, keys)");
  EXPECT_FALSE(unknown.changed);
  EXPECT_EQ(run_named_command(app, "edit.undo", args(R"({"steps": 2})")).reply,
            R"(edit.undo has no argument "steps" - it takes none)");
  // view.look takes whatever it is given (its arm is not built, so the answer is the unknown-command one).
  EXPECT_EQ(run_named_command(app, "view.look", args(R"({"zzz": 1})")).reply, "no such command: view.look");
}

TEST(NamedRuns, TimeValuesBecomeFrames) {
  auto converted = convert_time_members("clip.move", args(R"({"frame": "2s", "track": 1})"), 25);
  ASSERT_TRUE(converted);
  EXPECT_EQ((*converted)["frame"], 50.0);
  EXPECT_EQ((*converted)["track"], 1);
  auto plain = convert_time_members("key.move", args(R"({"from": 12, "frames": "500ms"})"), 30);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(lt::strict_equal((*plain)["from"], Json(12)));  // a number keeps its written form
  EXPECT_EQ((*plain)["frames"], 15.0);
  EXPECT_TRUE(lt::strict_equal(*convert_time_members("property.set", args(R"({"frame": "2s"})"), 30),
                               args(R"({"frame": "2s"})")));

  App app = opened(three_layer_project());
  const CommandResult bad = run_named_command(app, "clip.move", args(R"({"frame": "two seconds"})"));
  EXPECT_FALSE(bad.changed);
  EXPECT_FALSE(bad.reply.empty());
  EXPECT_EQ(result_fields()["refusal"]["refused"], true);
}

// `force` only counts from the person at the editor.
TEST(NamedRuns, AgentsCannotForce) {
  App app = opened(three_layer_project());
  app.unsaved_changes = true;
  const CommandResult agent = run_named_command(app, "app.quit", args(R"({"force": true})"), CommandOrigin::agent);
  EXPECT_FALSE(agent.changed);
  EXPECT_TRUE(agent.reply.starts_with("the open project has unsaved changes")) << agent.reply;
  EXPECT_EQ(check_command_json(app, "app.quit", args(R"({"force": true})"), CommandOrigin::agent)["can"], false);
  EXPECT_EQ(check_command_json(app, "app.quit", args(R"({"force": true})"))["can"], true);
  // The person's force passes the precondition (and reaches the arm, not built yet).
  EXPECT_EQ(run_named_command(app, "app.quit", args(R"({"force": true})")).reply, "no such command: app.quit");
}

TEST(NamedRuns, LogKeepsRunsWithoutSecretsAndTheLabel) {
  App app = opened(three_layer_project());
  clear_command_log();
  (void)run_named_command(app, "resolve.receiver", args(R"({"action": "install", "token": "s3cret"})"));
  EXPECT_EQ(app.last_command_label, R"(cmd resolve.receiver {"action":"install","token":"s3cret"})");
  const auto entries = command_log_entries();
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].id, "resolve.receiver");
  EXPECT_EQ(lt::compact_json_text(entries[0].args), R"({"action":"install","token":"[redacted]"})");
  EXPECT_EQ(
      lt::compact_json_text(redact_secret_members(args(R"([{"x": {"api_key": "k", "Bearer-Token": 1, "n": 2}}])"))),
      R"([{"x":{"api_key":"[redacted]","Bearer-Token":"[redacted]","n":2}}])");

  for (int k = 0; k < 510; ++k) log_command_run("view.fit", Json::object(), false, "");
  EXPECT_EQ(command_log_entries().size(), kCommandLogLimit);
  EXPECT_EQ(command_label("view.fit", Json::object()), "cmd view.fit");
  EXPECT_EQ(command_label("view.fit", Json::array()), "cmd view.fit");
}

// A creation run is one undo step or nothing: a failed one leaves no step and no open transaction.
TEST(NamedRuns, FailedCreationLeavesNothingBehind) {
  Json project = three_layer_project();
  project["timelines"][0]["scene"]["duration"] = 300;
  App app = opened(project);
  const Json before = *app.document;
  const std::size_t steps = lt::engine::history_len(app.history);
  app.playhead = 7;
  const CommandResult made =
      run_named_command(app, "object.new", args(R"({"kind": "rect", "style": {"fill": "red"}})"));
  EXPECT_FALSE(made.changed);
  EXPECT_FALSE(app.edit_transaction.has_value());
  EXPECT_EQ(lt::engine::history_len(app.history), steps);
  EXPECT_TRUE(lt::strict_equal(*app.document, before));

  const CommandResult path = run_named_command(app, "object.path", args(R"({"frame": "later"})"));
  EXPECT_EQ(path.reply,
            R"(object.path frame later is not a frame (frames, "1.5s" or "500ms", from the start of the comp))");
  (void)run_named_command(app, "object.path", args(R"({"frame": 100000, "d": "M0 0 L1 1"})"));
  EXPECT_EQ(app.playhead, 7.0F);
}

TEST(NamedRuns, FanOutIsOneUndoStep) {
  App app = opened(three_layer_project());
  const std::size_t steps = lt::engine::history_len(app.history);
  const CommandResult result = run_for_each_target(
      app, "property.set", args(R"({"ids": ["x"], "key": "opacity", "value": 0.5})"), {"a", "b"}, CommandOrigin::agent);
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(result.reply, "opacity set; opacity set");
  EXPECT_EQ(lt::engine::history_len(app.history), steps + 1);
  EXPECT_FALSE(app.edit_transaction.has_value());

  const Json before = *app.document;
  const CommandResult none = run_for_each_target(app, "property.set", args(R"({"key": "opacity", "value": 0.5})"),
                                                 {"zz"}, CommandOrigin::agent);
  EXPECT_FALSE(none.changed);
  EXPECT_EQ(lt::engine::history_len(app.history), steps + 1);
  EXPECT_TRUE(lt::strict_equal(*app.document, before));
}

TEST(NamedRuns, JsonChanges) {
  std::vector<Json> changes;
  json_changes("", args(R"({"a": 1, "b": [1, 2], "c": {"x": 1.0}, "d": "same"})"),
               args(R"({"b": [1], "a": 1.0, "c": {"x": 1.0}, "d": "same", "e": null})"), 10, changes);
  EXPECT_EQ(lt::compact_json_text(Json(changes)),
            R"([{"path":"/a","from":1,"to":1.0},{"path":"/b/1","from":2,"to":null}])");

  changes.clear();
  json_changes("/doc", args(R"({"gone": true})"), args("{}"), 10, changes);
  EXPECT_EQ(lt::compact_json_text(Json(changes)), R"([{"path":"/doc/gone","from":true,"to":null}])");

  changes.assign(2, Json(nullptr));
  json_changes("", Json(1), Json(2), 2, changes);
  EXPECT_EQ(changes.size(), 2U);
  changes.clear();
  json_changes("", args("[1, 2, 3]"), args("[4, 5, 6]"), 2, changes);
  EXPECT_EQ(changes.size(), 2U);
  changes.clear();
  json_changes("", Json(-0.0), Json(0.0), 5, changes);
  EXPECT_TRUE(changes.empty());
}
