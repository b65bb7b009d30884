#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"

#include <gtest/gtest.h>

namespace lt::app {
namespace {

using std::chrono::milliseconds;

class AgentActivityLogTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_agent_activity_log(); }
  void TearDown() override { reset_agent_activity_log(); }
  AgentClock::time_point t0 = AgentClock::now();
};

TEST_F(AgentActivityLogTest, ClientNamesAreCleanedCutAndKeptFourDeep) {
  note_agent_client("", t0);
  note_agent_client(" \t ", t0);
  note_agent_client("Co\tde\nx", t0);
  note_agent_client("abcdefghijklmnopqrstuvwxyz0123", t0);
  EXPECT_EQ(recent_agent_clients(), (std::vector<std::string>{"Agent", "Codex", "abcdefghijklmnopqrstuvwx"}));
  note_agent_client("Codex", t0);
  note_agent_client("D", t0);
  note_agent_client("E", t0);
  EXPECT_EQ(recent_agent_clients(), (std::vector<std::string>{"Codex", "abcdefghijklmnopqrstuvwx", "D", "E"}));
}

TEST_F(AgentActivityLogTest, RecentActionsKeepTheLastEightNewestFirst) {
  for (int i = 0; i < 11; ++i) push_agent_action(t0, std::to_string(i), i % 2 == 0);
  const auto actions = recent_agent_actions();
  ASSERT_EQ(actions.size(), 8u);
  EXPECT_EQ(actions.front().word, "10");
  EXPECT_TRUE(actions.front().ok);
  EXPECT_EQ(actions.back().word, "3");
}

TEST_F(AgentActivityLogTest, TouchesFadeOutAndStayCreated) {
  record_agent_touch("a", t0, true);
  auto touches = recent_agent_touches(t0 + milliseconds(300));
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_NEAR(touches[0].fade, 0.25f, 1e-5);
  EXPECT_FALSE(any_recent_agent_touch(t0 + milliseconds(600)));
  record_agent_touch("a", t0 + milliseconds(100), false);
  touches = recent_agent_touches(t0 + milliseconds(100));
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_FLOAT_EQ(touches[0].fade, 1.0f);
  EXPECT_TRUE(touches[0].created);
  for (int i = 0; i < 40; ++i) record_agent_touch("o" + std::to_string(i), t0 + milliseconds(100), false);
  EXPECT_EQ(count_recent_agent_touches(t0 + milliseconds(100)), kAgentTouchesKept);
}

TEST_F(AgentActivityLogTest, StateAndRingFollowBatchesAndJobs) {
  set_agent_batch_progress(std::pair<std::uint64_t, std::uint64_t>{1, 3});
  EXPECT_EQ(agent_activity_state(false, false, t0), AgentActivityState::off);
  EXPECT_EQ(agent_activity_state(true, false, t0), AgentActivityState::working);
  EXPECT_FALSE(agent_ring_progress(false, 0));
  set_agent_batch_progress(std::pair<std::uint64_t, std::uint64_t>{4, 10});
  EXPECT_FLOAT_EQ(agent_ring_progress(false, 0)->fraction, 0.4f);
  set_agent_batch_progress(std::nullopt);
  EXPECT_EQ(agent_activity_state(true, false, t0), AgentActivityState::ready);
  note_agent_activity(t0);
  EXPECT_EQ(agent_activity_state(false, true, t0 + milliseconds(1499)), AgentActivityState::working);
  EXPECT_EQ(agent_activity_state(false, true, t0 + milliseconds(1500)), AgentActivityState::ready);
  mark_agent_job_started(t0);
  EXPECT_TRUE(agent_ring_progress(false, 0)->busy);
  EXPECT_FLOAT_EQ(agent_ring_progress(true, 1.7f)->fraction, 1.0f);
  EXPECT_EQ(agent_activity_state(true, false, t0 + std::chrono::seconds(60)), AgentActivityState::working);
  clear_agent_job_started();
  EXPECT_FALSE(agent_ring_progress(true, 0.5f));
}

TEST(AgentActionWords, TableAndAges) {
  EXPECT_EQ(agent_action_word("edit.paste"), "Pasted");
  EXPECT_EQ(agent_action_word("deliver.send-resolve"), "Sent to Resolve");
  EXPECT_FALSE(agent_action_word("layer.select"));
  EXPECT_FALSE(agent_action_word("anim.set "));
  EXPECT_TRUE(is_agent_job_command("aftereffects.save"));
  EXPECT_FALSE(is_agent_job_command("export.plan"));
  const std::pair<std::uint64_t, std::string> ages[] = {{1, "now"}, {59, "59s"}, {61, "1m"}, {7300, "2h"}};
  for (const auto& [seconds, text] : ages) EXPECT_EQ(agent_age_text(seconds), text);
}

}  // namespace
}  // namespace lt::app
