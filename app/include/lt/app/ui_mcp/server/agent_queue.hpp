#pragma once
// The hand-over of agent requests from transport threads to the UI thread, which alone touches the App.
// Transport threads queue a request with a reply channel and wake the UI loop; the UI thread takes the
// whole queue on its turn and answers each request on its channel. The queue lock and the waker lock are
// never held together, and never while answering or waiting.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/platform/channel.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// One reply at most; the receiver closes it when it stops waiting, the UI thread closes it when it drops
// the request unanswered.
using AgentReplyChannel = std::shared_ptr<Channel<std::optional<Json>>>;

struct AgentRequest {
  Json message;
  AgentReplyChannel reply;
};

inline constexpr std::chrono::seconds kAskUiThreadLimit{180};
inline constexpr std::string_view kUiThreadTimeout =
    "Lumatrope did not answer in time; this request was sent once and was not replayed, so a change's outcome is "
    "unknown - inspect state before repeating it";

[[nodiscard]] AgentReplyChannel new_reply_channel();

void queue_agent_request(Json message, AgentReplyChannel reply);
// Queues and waits at most `limit` for the UI thread's reply; -32001 with the request's id when none came.
[[nodiscard]] std::optional<Json> ask_ui_thread(Json message, std::chrono::milliseconds limit = kAskUiThreadLimit);
// UI thread only: every queued request, in arrival order.
[[nodiscard]] std::vector<AgentRequest> take_agent_requests();
[[nodiscard]] std::size_t pending_agent_requests();
// Answers one request and sends the reply; false once the answer asked the editor to quit.
bool answer_agent_message(App& app, AgentRequest& request);
// take_agent_requests, then answer each in order; the rest is dropped at the first false.
// Gives false when the editor should quit.
bool drain_agent_requests(App& app);

void set_ui_waker(std::function<void()> waker);
bool wake_ui_loop();

}  // namespace lt::app
