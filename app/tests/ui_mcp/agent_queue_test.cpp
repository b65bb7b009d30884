// Handing agent requests from transport threads to the one thread that owns the App.
#include "lt/app/ui_mcp/server/agent_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lt/app/ui_app/app_construction.hpp"
#include "lt/app/ui_app/project_opening.hpp"

namespace lt::app {
namespace {

using namespace std::chrono_literals;

Json ping(int id) { return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", "ping"}}; }

TEST(AgentQueue, RequestsAreAnsweredInQueueOrderOnTheirOwnChannels) {
  (void)take_agent_requests();
  App app = build_app_state("", 0);
  start_clean_project(app);
  AgentReplyChannel first = new_reply_channel();
  AgentReplyChannel second = new_reply_channel();
  std::thread([&] { queue_agent_request(ping(1), first); }).join();
  std::thread([&] { queue_agent_request(ping(2), second); }).join();
  queue_agent_request(Json{{"method", "notifications/initialized"}}, nullptr);
  EXPECT_EQ(pending_agent_requests(), 3u);
  auto requests = take_agent_requests();
  EXPECT_EQ(pending_agent_requests(), 0u);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].message["id"], 1);
  EXPECT_EQ(requests[1].message["id"], 2);
  for (auto& request : requests) EXPECT_TRUE(answer_agent_message(app, request));
  EXPECT_EQ((*first->try_receive())->at("id"), 1);
  EXPECT_EQ((*second->try_receive())->at("id"), 2);
}

TEST(AgentQueue, AskingWaitsForTheUiThreadAndGivesUpWithTheRequestsId) {
  (void)take_agent_requests();
  App app = build_app_state("", 0);
  start_clean_project(app);
  std::atomic<int> woken{0};
  set_ui_waker([&] { ++woken; });

  std::optional<Json> notification_reply = Json("unset");
  std::thread asker([&] { notification_reply = ask_ui_thread(Json{{"method", "notifications/initialized"}}); });
  while (pending_agent_requests() == 0) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(drain_agent_requests(app));
  asker.join();
  EXPECT_FALSE(notification_reply);
  EXPECT_EQ(woken.load(), 1);

  // Nobody drains: the asker gives up with -32001; the request still runs later and its reply is dropped.
  const auto late = ask_ui_thread(ping(9), 20ms);
  ASSERT_TRUE(late);
  EXPECT_EQ(compact_json_text(*late),
            R"({"jsonrpc":"2.0","id":9,"error":{"code":-32001,"message":"Lumatrope did not answer in time; this )"
            R"(request was sent once and was not replayed, so a change's outcome is unknown - inspect state before )"
            R"(repeating it"}})");
  EXPECT_EQ(pending_agent_requests(), 1u);
  EXPECT_TRUE(drain_agent_requests(app));

  // A second waker replaces the first.
  std::atomic<int> second{0};
  set_ui_waker([&] { ++second; });
  EXPECT_TRUE(wake_ui_loop());
  EXPECT_EQ(second.load(), 1);
  EXPECT_EQ(woken.load(), 2);
  set_ui_waker(nullptr);
  EXPECT_FALSE(wake_ui_loop());
}

TEST(AgentQueue, QuittingAnswersTheRequestThenDropsTheRest) {
  (void)take_agent_requests();
  App app = build_app_state("", 0);
  start_clean_project(app);
  AgentReplyChannel answered = new_reply_channel();
  queue_agent_request(ping(1), answered);
  std::optional<Json> dropped;
  std::thread asker([&] { dropped = ask_ui_thread(ping(2), 60s); });
  while (pending_agent_requests() < 2) std::this_thread::sleep_for(1ms);
  app.quit_requested = true;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(drain_agent_requests(app));
  asker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ((*answered->try_receive())->at("result"), Json::object());
  ASSERT_TRUE(dropped);
  EXPECT_EQ((*dropped)["error"]["code"], -32001);
  EXPECT_EQ((*dropped)["id"], 2);
}

}  // namespace
}  // namespace lt::app
