#include "lt/app/ui_mcp/server/agent_queue.hpp"

#include <deque>
#include <mutex>

#include "lt/app/ui_mcp/server/agent_methods.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"

namespace lt::app {
namespace {

struct AgentQueue {
  std::mutex lock;
  std::deque<AgentRequest> requests;
};

AgentQueue& agent_queue() {
  static auto* queue = new AgentQueue();  // lives to the end of the process; transport threads may outlive main
  return *queue;
}

struct UiWaker {
  std::mutex lock;
  std::function<void()> waker;
};

UiWaker& ui_waker() {
  static auto* slot = new UiWaker();
  return *slot;
}

}  // namespace

AgentReplyChannel new_reply_channel() { return std::make_shared<Channel<std::optional<Json>>>(); }

void queue_agent_request(Json message, AgentReplyChannel reply) {
  {
    std::lock_guard guard(agent_queue().lock);
    agent_queue().requests.push_back({std::move(message), std::move(reply)});
  }
  wake_ui_loop();
}

std::optional<Json> ask_ui_thread(Json message, std::chrono::milliseconds limit) {
  const Json* id_member = find_member(message, "id");
  const std::optional<Json> id = id_member ? std::optional<Json>(*id_member) : std::nullopt;
  AgentReplyChannel reply = new_reply_channel();
  queue_agent_request(std::move(message), reply);
  auto item = reply->receive_for(limit);
  reply->close();
  if (item) return std::move(*item);
  return jsonrpc_error_reply(id, kOutcomeUnknown, kUiThreadTimeout);
}

std::vector<AgentRequest> take_agent_requests() {
  std::deque<AgentRequest> taken;
  {
    std::lock_guard guard(agent_queue().lock);
    taken.swap(agent_queue().requests);
  }
  return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

std::size_t pending_agent_requests() {
  std::lock_guard guard(agent_queue().lock);
  return agent_queue().requests.size();
}

bool answer_agent_message(App& app, AgentRequest& request) {
  std::optional<Json> reply = handle_jsonrpc_message(app, request.message);
  const bool quit = app.quit_requested;
  if (request.reply) {
    (void)request.reply->send(std::move(reply));  // false: the receiver gave up; the reply is dropped
  }
  return !quit;
}

bool drain_agent_requests(App& app) {
  std::vector<AgentRequest> requests = take_agent_requests();
  for (std::size_t k = 0; k < requests.size(); ++k) {
    if (!answer_agent_message(app, requests[k])) {
      for (std::size_t rest = k + 1; rest < requests.size(); ++rest) {
        if (requests[rest].reply) requests[rest].reply->close();
      }
      return false;
    }
  }
  return true;
}

void set_ui_waker(std::function<void()> waker) {
  std::function<void()> replaced;
  std::lock_guard guard(ui_waker().lock);
  replaced = std::exchange(ui_waker().waker, std::move(waker));
}

bool wake_ui_loop() {
  std::lock_guard guard(ui_waker().lock);
  if (!ui_waker().waker) return false;
  ui_waker().waker();
  return true;
}

}  // namespace lt::app
