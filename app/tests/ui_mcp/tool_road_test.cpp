// One tools/call through the whole road: gates, dispatch, API-version stamp, log, and the tools whose
// answers this layer builds itself.
#include <gtest/gtest.h>

#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/edit_transactions.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"
#include "lt/app/ui_mcp/tools/agent_views.hpp"
#include "lt/app/ui_mcp/tools/tool_calls.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "ui_app/app_fixtures.hpp"

namespace lt::app {
namespace {

App headless_app() {
  App app = build_app_state("", 0);
  start_clean_project(app);
  return app;
}

Json call(std::string_view name, std::string_view arguments) {
  Json params = Json::object();
  params["name"] = std::string(name);
  if (!arguments.empty()) params["arguments"] = parse_json(arguments).value();
  return params;
}

// The tool's one text item, parsed; with "isError" beside it.
struct Answer {
  Json value;
  bool is_error = false;
  std::string text;
};
Answer answer(App& app, const Json& params) {
  auto outcome = answer_tool_call(app, params);
  if (!outcome) throw std::runtime_error("call failed: " + outcome.error());
  Answer read;
  read.is_error = (*outcome)["isError"].get<bool>();
  read.text = (*outcome)["content"].back()["text"].get<std::string>();
  auto parsed = parse_json(read.text);
  if (parsed) read.value = *parsed;
  return read;
}

class ToolRoad : public ::testing::Test {
 protected:
  void SetUp() override { reset_agent_activity_log(); }
  void TearDown() override { reset_agent_activity_log(); }
};

TEST_F(ToolRoad, CallsThatAreNotAcceptableFailInsteadOfAnswering) {
  App app = headless_app();
  struct Case {
    Json params;
    const char* error;
  };
  const Case cases[] = {
      {Json::object(), "no such tool: "},
      {call("lumatrope_State", ""), "no such tool: lumatrope_State"},
      {call("lumatrope_state ", ""), "no such tool: lumatrope_state "},
      {call("lumatrope_run", R"({"command":""})"), "`command` is required - read lumatrope://commands"},
      {call("lumatrope_run", R"({"command":5})"), "`command` is required - read lumatrope://commands"},
      {call("lumatrope_session", R"({"project":"x.kelverproj"})"),
       "unknown session argument; session never accepts a project or executable path"},
      {call("lumatrope_session", R"({"allow_launch":"yes"})"), "allow_launch must be boolean"},
      {call("lumatrope_session", R"({"channel":null})"), "channel must be dev, public or work"},
      {call("lumatrope_session", R"([1])"), "session arguments must be an object"},
  };
  const Json before = *app.document;
  for (const Case& c : cases) {
    auto outcome = answer_tool_call(app, c.params);
    ASSERT_FALSE(outcome) << compact_json_text(c.params);
    EXPECT_EQ(outcome.error(), c.error);
  }
  EXPECT_TRUE(strict_equal(*app.document, before));
  EXPECT_TRUE(recent_agent_actions().empty());
}

TEST_F(ToolRoad, PauseRefusesTheWritingToolsOnlyAndOwnerActionsStayTheUsers) {
  App app = headless_app();
  set_agent_writes_paused(true);
  for (const char* tool : {"lumatrope_run", "lumatrope_session", "lumatrope_render", "lumatrope_batch"}) {
    const Answer refused = answer(app, call(tool, R"({"command":"edit.undo","dir":"/tmp/x","steps":[]})"));
    EXPECT_TRUE(refused.is_error) << tool;
    EXPECT_EQ(refused.text,
              R"({"refused":true,"code":"paused-by-user","changed":false,"why":"paused by the user","hint":"the user )"
              R"(pressed Stop in Lumatrope; reads still work, and writes resume when the user presses Resume"})");
  }
  EXPECT_EQ(recent_agent_actions().size(), 4u);
  EXPECT_EQ(recent_agent_actions().back().word, "Refused");
  for (const char* tool : {"lumatrope_state", "lumatrope_list", "lumatrope_describe"}) {
    const Answer read = answer(app, call(tool, ""));
    EXPECT_FALSE(read.is_error) << tool;
    EXPECT_EQ(read.value["apiVersion"], "1.0") << tool;
  }
  // The batch is refused even when its arguments name agent.activity.
  EXPECT_EQ(answer(app, call("lumatrope_batch", R"({"command":"agent.activity"})")).value["code"], "paused-by-user");
  // Status reads pass while paused (the command itself then answers); the owner's actions never do.
  EXPECT_NE(answer(app, call("lumatrope_run", R"({"command":"agent.activity"})")).value["code"], "paused-by-user");
  EXPECT_NE(answer(app, call("lumatrope_run", R"({"command":"agent.activity","args":{"action":7}})")).value["code"],
            "owner-only");
  set_agent_writes_paused(false);
  const std::size_t logged = recent_agent_actions().size();
  for (const char* action : {"pause", "resume", "open", "settings"}) {
    const Answer owner = answer(
        app, call("lumatrope_run", std::string(R"({"command":"agent.activity","args":{"action":")") + action + "\"}}"));
    EXPECT_TRUE(owner.is_error);
    EXPECT_EQ(owner.text,
              R"({"refused":true,"code":"owner-only","changed":false,"why":"agent.activity pause, resume, open and )"
              R"(settings belong to the user; status is readable"})");
  }
  EXPECT_EQ(recent_agent_actions().size(), logged);
}

TEST_F(ToolRoad, RunRevisionLockDryRunAndPlans) {
  App app = headless_app();
  const std::string revision = document_json_text(app);
  EXPECT_EQ(revision.size(), 16u);
  const Json document = *app.document;

  const Answer conflict = answer(app, call("lumatrope_run", R"({"command":"object.new","dry_run":true,
      "transaction":"begin","expected_revision":"0000000000000000"})"));
  EXPECT_TRUE(conflict.is_error);
  EXPECT_EQ(conflict.text, R"({"id":"object.new","changed":false,"refused":true,"conflict":true,"why":"document )"
                           R"(revision changed; inspect current state before retrying","expected_revision":)"
                           R"("0000000000000000","current_revision":")" +
                               revision + R"(","apiVersion":"1.0"})");
  EXPECT_FALSE(app.edit_transaction);

  const Answer dry =
      answer(app, call("lumatrope_run", R"({"command":"object.nothing","dry_run":true,"transaction":"begin"})"));
  EXPECT_TRUE(dry.is_error);
  EXPECT_EQ(dry.value["would"], false);
  EXPECT_FALSE(app.edit_transaction);

  const Answer begun = answer(app, call("lumatrope_run", R"({"command":"object.nothing","transaction":"begin",
      "expected_revision":")" + revision + R"("})"));
  EXPECT_TRUE(app.edit_transaction);
  EXPECT_EQ(begun.value["revision"], revision);
  const Answer again = answer(app, call("lumatrope_run", R"({"command":"object.nothing","transaction":"begin"})"));
  EXPECT_TRUE(again.is_error);
  EXPECT_EQ(again.text, "a plan is already open");
  const Answer ignored = answer(app, call("lumatrope_run", R"({"command":"object.nothing","transaction":"Commit"})"));
  EXPECT_FALSE(ignored.value.contains("committed"));
  EXPECT_TRUE(app.edit_transaction);
  const Answer committed = answer(app, call("lumatrope_run", R"({"command":"object.nothing","transaction":"commit"})"));
  EXPECT_TRUE(committed.value.contains("committed"));
  EXPECT_FALSE(app.edit_transaction);
  EXPECT_TRUE(answer(app, call("lumatrope_run", R"({"command":"object.nothing","transaction":"commit"})"))
                  .value["committed"]
                  .is_null());
  EXPECT_EQ(
      answer(app, call("lumatrope_run", R"({"command":"object.nothing","transaction":"abort"})")).value["aborted"],
      false);
  EXPECT_TRUE(strict_equal(*app.document, document));

  App empty = build_app_state("", 0);
  empty.document.reset();
  EXPECT_EQ(document_json_text(empty), "no-document");
  const Answer unlocked =
      answer(empty, call("lumatrope_run", R"({"command":"object.nothing","expected_revision":"no-document"})"));
  EXPECT_FALSE(unlocked.value.contains("conflict"));
}

TEST_F(ToolRoad, RefusedCommandIsAToolErrorWithAReceipt) {
  App app = headless_app();
  const Answer refused = answer(app, call("lumatrope_run", R"({"command":"object.nothing"})"));
  EXPECT_TRUE(refused.is_error);
  EXPECT_EQ(refused.value["id"], "object.nothing");
  EXPECT_EQ(refused.value["changed"], false);
  EXPECT_EQ(refused.value["refused"], true);
  EXPECT_TRUE(refused.value["ms"].is_number_integer());
  EXPECT_EQ(refused.value["revision"], document_json_text(app));
  EXPECT_EQ(refused.value["apiVersion"], "1.0");
  EXPECT_EQ(std::prev(refused.value.end()).key(), "apiVersion");
}

TEST_F(ToolRoad, ChangingRunsAreLoggedMarkedAndFoldIntoLabelledSteps) {
  // "a" carries an opacity to set; "c" carries no properties at all, so setting one there is refused.
  App app = testing::opened(testing::three_layer_project());
  const std::string before = document_json_text(app);
  const Answer set =
      answer(app, call("lumatrope_run", R"({"command":"property.set","args":{"id":"a","key":"opacity","value":0.5}})"));
  EXPECT_FALSE(set.is_error) << set.text;
  EXPECT_EQ(set.value["changed"], true);
  EXPECT_NE(set.value["revision"], before);
  EXPECT_EQ(set.value["revision"], document_json_text(app));
  EXPECT_EQ(compact_json_text(set.value["changes"]), R"([{"object":"a","key":"opacity"}])");
  ASSERT_FALSE(recent_agent_actions().empty());
  EXPECT_EQ(recent_agent_actions().back().word, "Set");
  EXPECT_TRUE(recent_agent_actions().back().ok);
  EXPECT_EQ(count_recent_agent_touches(AgentClock::now()), 1u);
  EXPECT_EQ(engine::undo_label(app.history), "Set");

  // A plan over three calls is one undo step, labelled as a plan.
  const std::size_t steps = engine::history_len(app.history);
  (void)answer(app, call("lumatrope_run", R"({"command":"property.set","transaction":"begin",
      "args":{"id":"a","key":"opacity","value":0.25}})"));
  (void)answer(app, call("lumatrope_run", R"({"command":"property.set","args":{"id":"b","key":"opacity","value":0.5}})"));
  const Answer committed = answer(app, call("lumatrope_run", R"({"command":"property.set","transaction":"commit",
      "args":{"id":"a","key":"opacity","value":0.75}})"));
  EXPECT_TRUE(committed.value["committed"].is_number_integer()) << committed.text;
  EXPECT_FALSE(app.edit_transaction);
  EXPECT_EQ(engine::history_len(app.history), steps + 1);
  EXPECT_EQ(engine::undo_label(app.history), "Plan");

  // A plan that is aborted leaves the document as the plan found it; the receipt names the state it left.
  const Json kept = *app.document;
  const Answer aborted = answer(app, call("lumatrope_run", R"({"command":"property.set","transaction":"begin",
      "args":{"id":"a","key":"opacity","value":0.1}})"));
  const Answer rolled = answer(app, call("lumatrope_run", R"({"command":"property.set","transaction":"abort",
      "args":{"id":"b","key":"opacity","value":0.1}})"));
  EXPECT_EQ(rolled.value["aborted"], true);
  EXPECT_NE(rolled.value["revision"], document_json_text(app));
  EXPECT_TRUE(strict_equal(*app.document, kept));
  (void)aborted;
}

TEST_F(ToolRoad, StateSectionsAndCompact) {
  App app = headless_app();
  const Answer full = answer(app, call("lumatrope_state", ""));
  EXPECT_EQ(full.value.begin().key(), "revision");
  EXPECT_EQ(compact_json_text(full.value["units"]), R"({"system":"design/1","selected":false})");

  const Answer none = answer(app, call("lumatrope_state", R"({"sections":[]})"));
  EXPECT_EQ(compact_json_text(member_names(none.value)), R"(["revision","apiVersion"])");
  const Answer some =
      answer(app, call("lumatrope_state", R"({"sections":["unsaved",3,"nope","comp","nope"],"compact":true})"));
  EXPECT_EQ(compact_json_text(member_names(some.value)),
            R"(["revision","unsaved","comp","unknownSections","apiVersion"])");
  EXPECT_EQ(compact_json_text(some.value["unknownSections"]), R"(["nope","nope"])");
  // "sections" as a text is ignored; "compact" counts only as true.
  const Answer compact = answer(app, call("lumatrope_state", R"({"sections":"comp","compact":true})"));
  EXPECT_TRUE(compact.value.contains("units"));
  EXPECT_EQ(answer(app, call("lumatrope_state", R"({"compact":"true"})")).value, full.value);
}

TEST_F(ToolRoad, RenderAndLookAnswerOnTheRoad) {
  App app = headless_app();
  for (const char* arguments : {R"({"dir":"   "})", R"({"dir":5})", "{}"}) {
    const Answer refused = answer(app, call("lumatrope_render", arguments));
    EXPECT_TRUE(refused.is_error);
    EXPECT_EQ(refused.text,
              R"j({"refused":true,"code":"missing-argument","why":"missing required dir: the folder to write the PNG )j"
              R"j(frames into (it must exist)","valid":{"dir":"an existing folder","at":"one frame","from":"first )j"
              R"j(frame","to":"last frame","step":"frames between files"},"example":{"dir":"/tmp/frames","at":30},)j"
              R"j("apiVersion":"1.0"})j");
  }
  const Answer look = answer(app, call("lumatrope_look", R"({"fps":4})"));
  EXPECT_TRUE(look.is_error);
  EXPECT_TRUE(recent_agent_actions().empty());
}

TEST_F(ToolRoad, DescribeRefusesWhatItCannotNameAndKeepsTheSelection) {
  App app = headless_app();
  const auto selection = app.selected_rows;
  const Answer missing = answer(app, call("lumatrope_describe", R"({"id":"#nothing-here"})"));
  EXPECT_TRUE(missing.is_error);
  EXPECT_EQ(missing.value["refused"], true);
  const Answer compact = answer(app, call("lumatrope_describe", R"({"id":5})"));
  EXPECT_FALSE(compact.is_error);
  EXPECT_EQ(compact.value["compact"], true);
  EXPECT_EQ(compact.value["design"]["schema"], "lumatrope://schema/design");
  EXPECT_TRUE(compact.value.contains("api"));
  const Answer full = answer(app, call("lumatrope_describe", R"({"full":true})"));
  EXPECT_FALSE(full.value.contains("compact"));
  EXPECT_TRUE(full.value["design"].contains("properties"));
  EXPECT_EQ(app.selected_rows, selection);
}

}  // namespace
}  // namespace lt::app
