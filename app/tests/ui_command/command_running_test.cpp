#include "lt/app/ui_command/command_running.hpp"

#include <gtest/gtest.h>

#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_command/command_dispatch.hpp"
#include "lt/app/ui_command/command_parsing.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "ui_app/app_fixtures.hpp"

using namespace lt::app;
using lt::Json;
using lt::app::testing::opened;
using lt::app::testing::row_of;
using lt::app::testing::three_layer_project;

namespace {

Command parsed(std::string_view id, std::string_view args) {
  auto command = parse_command(id, *lt::parse_json(args));
  if (!command) throw std::runtime_error(command.error());
  return std::move(*command);
}

constexpr std::string_view kSetOpacity = R"({"key": "opacity", "value": 0.25})";

}  // namespace

TEST(RunCommand, RefusedPreconditionChangesNothing) {
  App app = opened(three_layer_project());
  const Json before = *app.document;
  app.reply = "earlier";
  const CommandResult result = run_command(app, parsed("property.set", kSetOpacity));
  EXPECT_FALSE(result.changed);
  EXPECT_EQ(result.reply, "select an object first, or pass its id");
  EXPECT_EQ(app.reply, result.reply);
  EXPECT_TRUE(lt::strict_equal(*app.document, before));
  EXPECT_FALSE(app.unsaved_changes);
  EXPECT_EQ(lt::compact_json_text(command_receipt_json(result)),
            R"({"id":"property.set","changed":false,"why":"select an object first, or pass its id","refused":true})");
}

// A recorded edit: one undo snapshot, unsaved, the reply of the arm; the same value again is a no-op.
TEST(RunCommand, EditRecordsOneUndoStepAndRepeatIsANoOp) {
  App app = opened(three_layer_project());
  app.active_row = row_of(app, "a");
  const std::size_t steps = lt::engine::history_len(app.history);
  CommandResult first = run_command(app, parsed("property.set", kSetOpacity));
  EXPECT_TRUE(first.changed);
  EXPECT_EQ(first.reply, "opacity set");
  EXPECT_EQ(lt::engine::history_len(app.history), steps + 1);
  EXPECT_TRUE(app.unsaved_changes);

  const Json after_first = *app.document;
  CommandResult again = run_command(app, parsed("property.set", kSetOpacity));
  EXPECT_FALSE(again.changed);
  EXPECT_TRUE(again.reply.starts_with("unchanged: ")) << again.reply;
  EXPECT_TRUE(reply_means_unchanged(again)) << again.reply;
  EXPECT_EQ(lt::engine::history_len(app.history), steps + 1);
  EXPECT_TRUE(lt::strict_equal(*app.document, after_first));
  const Json receipt = command_receipt_json(again);
  EXPECT_EQ(receipt.value("noop", false), true);
  EXPECT_FALSE(receipt.contains("refused"));
}

// An edit that leaves the scene unreadable is taken back whole: document, history and unsaved flag.
TEST(RunCommand, RejectedEditIsTakenBack) {
  App app = opened(three_layer_project());
  const Json before = *app.document;
  const std::size_t steps = lt::engine::history_len(app.history);
  const std::int64_t index = lt::engine::history_index(app.history);
  const auto outcome = apply_scene_edit(app, [](Json& scene) {
    scene.erase("tracks");
    return lt::engine::edit_done();
  });
  EXPECT_FALSE(outcome.changed);
  EXPECT_EQ(app.reply, "the document stopped parsing - edit REJECTED");
  EXPECT_TRUE(lt::strict_equal(*app.document, before));
  EXPECT_EQ(lt::engine::history_len(app.history), steps);
  EXPECT_EQ(lt::engine::history_index(app.history), index);
  EXPECT_FALSE(app.unsaved_changes);
  EXPECT_FALSE(app.document_rejected);
  EXPECT_EQ(app.timeline_rows.size(), 4U);  // the view still shows the scene
}

TEST(RunCommand, SettlingTheResult) {
  struct Case {
    std::string reply;
    bool changed;
    bool emitted;
    std::string want_reply;
    bool want_changed;
  };
  const Case cases[] = {
      {"unchanged:", true, false, "unchanged:", false},  // exactly 10 bytes
      {"unchanged", true, false, "unchanged", true},     // no colon: an ordinary reply
      {"unchanged: it is already that", true, false, "unchanged: it is already that", false},
      {"", true, false, "comp.work done", true},
      {"  \t", true, false, "comp.work done", true},
      {"", true, true, "", true},  // it handed a value out instead
      {"", false, false, "", false},
      {"work area set", true, false, "work area set", true},
  };
  for (const Case& c : cases) {
    const CommandResult result = settle_command_result("comp.work", c.reply, c.changed, c.emitted);
    EXPECT_EQ(result.reply, c.want_reply) << "'" << c.reply << "'";
    EXPECT_EQ(result.changed, c.want_changed) << "'" << c.reply << "'";
  }
}

TEST(RunCommand, NoOpOrRefusal) {
  struct Case {
    std::string name;
    std::string reply;
    bool changed;
    bool noop;
  };
  const Case cases[] = {
      {"clip.move", "already there", true, false},  // a changed result is never a no-op
      {"clip.move", "the clip is already there", false, true},
      {"track.remove_empty", "no empty tracks to remove", false, true},
      {"stagger.set", "already set to that", false, true},
      {"key.set", "already set to that", false, false},  // that exact reply counts for stagger.set only
      {"transfer.scope", "already sending the comp", false, true},
      {"transfer.mode", "already sending that way", false, true},
      {"view.pixels", "already raster pixels!", false, false},
      {"edit.undo", "nothing to undo", false, false},
  };
  for (const Case& c : cases) {
    const CommandResult result{c.name, c.reply, {}, c.changed};
    EXPECT_EQ(reply_means_unchanged(result), c.noop) << c.name << ": " << c.reply;
    const Json receipt = command_receipt_json(result);
    EXPECT_EQ(receipt.contains("noop"), c.noop) << c.reply;
    EXPECT_EQ(receipt.contains("refused"), !c.changed && !c.noop) << c.reply;
  }
  const CommandResult touched{"object.new", "made", {"clip_3"}, true};
  EXPECT_EQ(lt::compact_json_text(command_receipt_json(touched)),
            R"({"id":"object.new","changed":true,"why":"made","touched":["clip_3"]})");
}

TEST(RunCommand, CheckOnlyRunsNothing) {
  App app = opened(three_layer_project());
  const Json before = *app.document;
  // The parser's sentence wins; preconditions are not reached.
  EXPECT_EQ(lt::compact_json_text(check_command_json(app, "property.set", *lt::parse_json(R"({"value": 1})"))),
            R"({"id":"property.set","can":false,"why":"property.set needs text for `key`"})");
  EXPECT_EQ(check_command_json(app, "property.set", *lt::parse_json(kSetOpacity))["why"],
            "select an object first, or pass its id");
  app.active_row = row_of(app, "a");
  EXPECT_EQ(lt::compact_json_text(check_command_json(app, "property.set", *lt::parse_json(kSetOpacity))),
            R"({"id":"property.set","can":true,"why":""})");
  EXPECT_EQ(check_command_json(app, "Property.set", Json::object())["why"], "no such command: Property.set");
  EXPECT_TRUE(lt::strict_equal(*app.document, before));
}

TEST(RunCommand, OutputCapture) {
  EXPECT_TRUE(take_captured_outputs().empty());
  const std::uint64_t count = command_output_count();
  start_output_capture();
  emit_command_output(Json{{"b", 1}, {"a", 2}});
  emit_command_output(Json("second"));
  start_output_capture();  // opening again drops what was held
  emit_command_output(Json(3));
  const std::vector<Json> captured = take_captured_outputs();
  ASSERT_EQ(captured.size(), 1U);
  EXPECT_EQ(captured[0], 3);
  EXPECT_EQ(command_output_count(), count + 3);

  ::testing::internal::CaptureStdout();
  emit_command_output(Json{{"b", 1}, {"a", 2}});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "{\"b\":1,\"a\":2}\n");
}

// The update pause refuses everything but app.update in the dispatcher itself.
TEST(Dispatch, UpdatePauseAndKeyNames) {
  App app = opened(three_layer_project());
  app.active_row = row_of(app, "a");
  const Json before = *app.document;
  app.update_state = "restarting";
  app.update_step_running = true;
  EXPECT_TRUE(editor_changes_paused(app));
  EXPECT_FALSE(dispatch_command(app, parsed("property.set", kSetOpacity)));
  EXPECT_EQ(app.reply, "Update restart has checkpointed the session; editor changes are paused");
  EXPECT_TRUE(lt::strict_equal(*app.document, before));
  EXPECT_FALSE(dispatch_command(app, parsed("app.update", "{}")));
  EXPECT_EQ(app.reply, "no such command: app.update");  // it passes the pause; its arm is not built
  app.update_step_running = false;
  EXPECT_FALSE(editor_changes_paused(app));
  app.update_restore_open = true;
  EXPECT_TRUE(editor_changes_paused(app));

  EXPECT_EQ(canonical_property_name(" position "), "center");
  EXPECT_EQ(canonical_property_name("rotation"), "angle");
  EXPECT_EQ(canonical_property_name("Position"), "Position");
  EXPECT_EQ(canonical_property_name("positionX "), "positionX ");
}

// A kind whose arm is not built yet answers as an unknown command would, and changes nothing.
TEST(Dispatch, UnbuiltArmsAnswerAsUnknown) {
  App app = opened(three_layer_project());
  EXPECT_FALSE(dispatch_command(app, parsed("view.fit", "{}")));
  EXPECT_EQ(app.reply, "no such command: view.fit");
}
