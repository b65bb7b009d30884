#include "lt/update/connect/bridge_relay.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "connect/line_framing.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::update {
namespace {

using SortedJson = nlohmann::json;

constexpr std::chrono::milliseconds kExitPollPeriod{50};
constexpr std::chrono::milliseconds kExitWait{2000};

constexpr std::string_view kWriteClosed = "Lumatrope's connection was closed; retry";
constexpr std::string_view kHandshakeClosed = "Lumatrope's connection closed during its handshake";
constexpr std::string_view kEndedUnanswered =
    "Lumatrope's connection ended before it answered (the app may be updating); not replayed";

struct RunningEditor {
  int pid = -1;
  platform::UniqueFd input;
};

struct BridgeShared {
  explicit BridgeShared(int output) : client_output(output) {}
  std::mutex state_lock;
  std::optional<RunningEditor> editor;
  std::uint64_t generation_counter = 0;
  std::uint64_t current_generation = 0;
  std::optional<Json> remembered_initialize;
  std::optional<std::string> remembered_initialized;
  std::unordered_map<std::string, Json> pending;

  std::mutex output_lock;
  int client_output;
};

SortedJson sorted_copy(const Json& value) { return SortedJson::parse(compact_json_text(value)); }

void send_line_to_client(BridgeShared& shared, std::string_view line) {
  std::lock_guard guard(shared.output_lock);
  std::string framed(line);
  framed += '\n';
  (void)platform::write_all(shared.client_output, framed);
}

bool write_line_to_editor(RunningEditor& editor, std::string_view line) {
  std::string framed(line);
  framed += '\n';
  return static_cast<bool>(platform::write_all(editor.input.get(), framed));
}

bool reap_within(int pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kExitPollPeriod);
  }
}

void terminate_and_reap(int pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Closes the editor's input so it sees the end, leaves it 2 s to exit, then ends it: every wait
// on an editor is bounded, also one that closed its output but keeps running.
void close_and_retire(RunningEditor editor) {
  editor.input.reset();
  if (!reap_within(editor.pid, kExitWait)) terminate_and_reap(editor.pid);
}

bool method_is(const Json& value, std::string_view method) {
  const Json* found = find_member(value, "method");
  return found != nullptr && found->is_string() && found->get_ref<const std::string&>() == method;
}

void relay_editor_output(const std::shared_ptr<BridgeShared>& shared, platform::UniqueFd output,
                         std::uint64_t generation) {
  LineReader reader(output.get());
  while (auto line = reader.next_line()) {
    if (is_blank_line(*line)) continue;
    auto parsed = parse_json(*line);
    if (parsed) {
      const Json* id = find_member(*parsed, "id");
      if (id != nullptr && id->is_string() && id->get_ref<const std::string&>() == kReplayId) continue;
      if (id != nullptr && find_member(*parsed, "method") == nullptr) {
        std::lock_guard guard(shared->state_lock);
        shared->pending.erase(compact_json_text(*id));
      }
    }
    send_line_to_client(*shared, *line);
  }
  std::lock_guard guard(shared->state_lock);
  if (!shared->editor || shared->current_generation != generation) return;
  close_and_retire(std::move(*shared->editor));
  shared->editor.reset();
  for (const auto& [key, id] : shared->pending) {
    send_line_to_client(*shared, bridge_error_reply(id, BridgeOutcome::unknown, kEndedUnanswered));
  }
  shared->pending.clear();
}

class BridgeRelay {
 public:
  BridgeRelay(int client_output, const BridgeRelayOptions& options)
      : shared_(std::make_shared<BridgeShared>(client_output)), options_(options) {}

  void relay_line(const std::string& line) {
    auto parsed = parse_json(line);
    std::optional<Json> request_id;
    if (parsed) {
      if (const Json* id = find_member(*parsed, "id")) request_id = *id;
    }
    const bool is_initialize = parsed && method_is(*parsed, "initialize");
    {
      std::lock_guard guard(shared_->state_lock);
      if (is_initialize) shared_->remembered_initialize = *parsed;
      if (parsed && method_is(*parsed, "notifications/initialized") && !request_id) {
        shared_->remembered_initialized = line;
      }
    }
    bool has_editor = false;
    {
      std::lock_guard guard(shared_->state_lock);
      has_editor = shared_->editor.has_value();
    }
    if (!has_editor) {
      if (auto started = start(is_initialize); !started) {
        if (request_id) reply_error(*request_id, BridgeOutcome::not_sent, started.error());
        return;
      }
    }
    std::unique_lock guard(shared_->state_lock);
    const std::string key = request_id ? compact_json_text(*request_id) : std::string();
    if (request_id) shared_->pending[key] = *request_id;
    if (shared_->editor && write_line_to_editor(*shared_->editor, line)) return;
    if (request_id) shared_->pending.erase(key);
    if (shared_->editor) {
      RunningEditor editor = std::move(*shared_->editor);
      shared_->editor.reset();
      editor.input.reset();
      terminate_and_reap(editor.pid);
    }
    guard.unlock();
    if (request_id) reply_error(*request_id, BridgeOutcome::not_sent, kWriteClosed);
  }

  void shut_down() {
    std::optional<RunningEditor> editor;
    {
      std::lock_guard guard(shared_->state_lock);
      editor = std::move(shared_->editor);
      shared_->editor.reset();
    }
    if (editor) close_and_retire(std::move(*editor));
    for (auto& thread : output_threads_) thread.join();
  }

 private:
  Result<void> start(bool line_is_initialize) {
    auto executable = wait_until_startable(options_.places, options_.wait_budget);
    if (!executable) return failure(executable.error());
    auto child = start_editor(*executable, options_.places);
    if (!child) return failure(child.error());
    platform::UniqueFd output = std::move(child->output());
    std::uint64_t generation = 0;
    {
      std::lock_guard guard(shared_->state_lock);
      generation = ++shared_->generation_counter;
      shared_->editor = RunningEditor{child->pid(), std::move(child->input())};
      shared_->current_generation = generation;
      if (shared_->remembered_initialize && !line_is_initialize && !replay_handshake()) {
        close_and_retire(std::move(*shared_->editor));
        shared_->editor.reset();
        return failure(std::string(kHandshakeClosed));
      }
    }
    try {
      output_threads_.emplace_back(relay_editor_output, shared_, std::move(output), generation);
    } catch (const std::system_error&) {
      std::fputs("failed to spawn thread\n", stderr);
      std::_Exit(101);
    }
    return {};
  }

  // Called under the state lock.
  bool replay_handshake() {
    Json replay = *shared_->remembered_initialize;
    replay["id"] = std::string(kReplayId);
    if (!write_line_to_editor(*shared_->editor, sorted_copy(replay).dump())) return false;
    return !shared_->remembered_initialized || write_line_to_editor(*shared_->editor, *shared_->remembered_initialized);
  }

  void reply_error(const Json& id, BridgeOutcome outcome, std::string_view message) {
    send_line_to_client(*shared_, bridge_error_reply(id, outcome, message));
  }

  std::shared_ptr<BridgeShared> shared_;
  BridgeRelayOptions options_;
  std::vector<std::thread> output_threads_;
};

}  // namespace

std::string bridge_error_reply(const Json& id, BridgeOutcome outcome, std::string_view message) {
  const bool sent = outcome == BridgeOutcome::unknown;
  SortedJson reply;
  reply["jsonrpc"] = "2.0";
  reply["id"] = sorted_copy(id);
  reply["error"]["code"] = sent ? -32001 : -32002;
  reply["error"]["message"] = std::string(message);
  reply["error"]["data"]["automaticReplay"] = false;
  reply["error"]["data"]["outcome"] = sent ? "unknown" : "not_sent";
  reply["error"]["data"]["requestSent"] = sent;
  return reply.dump(-1, ' ', false, SortedJson::error_handler_t::replace);
}

int run_bridge_relay(int client_input, int client_output, const BridgeRelayOptions& options) {
  ::signal(SIGPIPE, SIG_IGN);
  BridgeRelay relay(client_output, options);
  LineReader reader(client_input);
  while (auto line = reader.next_line()) {
    if (!is_blank_line(*line)) relay.relay_line(*line);
  }
  relay.shut_down();
  return 0;
}

}  // namespace lt::update
