#pragma once
// The process-wide record of what agents do to the editor, for the activity indicator, the touch
// glow and agent.activity; and the user's pause switch beside it. Every operation takes the lock once.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt::app {

using AgentClock = std::chrono::steady_clock;

inline constexpr size_t kAgentClientsKept = 4;
inline constexpr size_t kAgentTouchesKept = 32;
inline constexpr size_t kAgentActionSlots = 8;
inline constexpr std::chrono::milliseconds kAgentTouchLife{600};
inline constexpr std::chrono::milliseconds kAgentWorkingFor{1500};

struct AgentAction {
  AgentClock::time_point at;
  std::string word;
  bool ok = false;
};

struct AgentTouch {
  std::string object_id;
  float fade = 0;
  bool created = false;
};

enum class AgentActivityState { off = 0, ready = 1, working = 2 };

// None: no ring; busy: a job without a known fraction; else the fraction in [0, 1].
struct AgentRingProgress {
  bool busy = false;
  float fraction = 0;
};

void note_agent_client(std::string_view name, AgentClock::time_point now);
void note_agent_activity(AgentClock::time_point now);
void push_agent_action(AgentClock::time_point now, std::string_view word, bool ok);
void record_agent_touch(std::string_view object_id, AgentClock::time_point now, bool created);
void set_agent_batch_progress(std::optional<std::pair<std::uint64_t, std::uint64_t>> done_total);
void mark_agent_job_started(AgentClock::time_point now);
void clear_agent_job_started();

// `ai_consent`: the "consent" flag that the AI setup publishes from ai_clients.json.
[[nodiscard]] AgentActivityState agent_activity_state(bool local_url_running, bool ai_consent,
                                                      AgentClock::time_point now);
[[nodiscard]] std::optional<AgentRingProgress> agent_ring_progress(bool output_job_running, float job_fraction);
[[nodiscard]] std::vector<AgentAction> recent_agent_actions();
[[nodiscard]] std::vector<std::string> recent_agent_clients();
[[nodiscard]] size_t count_recent_agent_touches(AgentClock::time_point now);
[[nodiscard]] bool any_recent_agent_touch(AgentClock::time_point now);
[[nodiscard]] std::vector<AgentTouch> recent_agent_touches(AgentClock::time_point now);
[[nodiscard]] std::optional<AgentClock::time_point> agent_job_started();

// The pause switch: read without the log's lock by tool calls and the popover.
[[nodiscard]] bool agent_writes_paused();
void set_agent_writes_paused(bool paused);

// Empties the log and clears the switch, as at start; for tests and a fresh headless run.
void reset_agent_activity_log();

[[nodiscard]] std::optional<std::string_view> agent_action_word(std::string_view command_id);
[[nodiscard]] bool is_agent_job_command(std::string_view command_id);
[[nodiscard]] std::string agent_age_text(std::uint64_t seconds);

}  // namespace lt::app
