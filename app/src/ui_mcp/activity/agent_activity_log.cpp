#include "lt/app/ui_mcp/activity/agent_activity_log.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>

namespace lt::app {
namespace {

struct ClientSeen {
  std::string name;
  AgentClock::time_point last_seen;
};

struct TouchEntry {
  std::string object_id;
  AgentClock::time_point at;
  bool created = false;
};

struct AgentActivityLog {
  std::optional<std::pair<std::uint64_t, std::uint64_t>> batch_progress;
  std::deque<ClientSeen> clients;
  std::deque<TouchEntry> touches;
  std::array<std::optional<AgentAction>, kAgentActionSlots> actions;
  std::uint64_t action_count = 0;
  std::optional<AgentClock::time_point> last_activity;
  std::optional<AgentClock::time_point> job_started;
};

std::mutex g_log_lock;
AgentActivityLog g_log;
std::atomic<bool> g_paused{false};

AgentClock::duration age_of(AgentClock::time_point at, AgentClock::time_point now) {
  return now > at ? now - at : AgentClock::duration::zero();
}

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// Drops control characters and keeps the first `limit` characters; invalid UTF-8 bytes are dropped.
std::string clean_client_name(std::string_view name, size_t limit) {
  std::string out;
  size_t kept = 0;
  for (size_t at = 0; at < name.size() && kept < limit;) {
    const auto lead = static_cast<unsigned char>(name[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > name.size()) {
      ++at;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(name[at + i]) & 0x3F);
    if (!is_control(c)) {
      out.append(name.substr(at, length));
      ++kept;
    }
    at += length;
  }
  return out;
}

}  // namespace

void note_agent_client(std::string_view name, AgentClock::time_point now) {
  std::string cleaned = clean_client_name(name, 24);
  if (std::all_of(cleaned.begin(), cleaned.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
    cleaned = "Agent";
  }
  std::lock_guard guard(g_log_lock);
  for (auto& client : g_log.clients) {
    if (client.name == cleaned) {
      client.last_seen = now;
      return;
    }
  }
  if (g_log.clients.size() >= kAgentClientsKept) g_log.clients.pop_front();
  g_log.clients.push_back({std::move(cleaned), now});
}

void note_agent_activity(AgentClock::time_point now) {
  std::lock_guard guard(g_log_lock);
  g_log.last_activity = now;
  if (!g_log.clients.empty()) g_log.clients.back().last_seen = now;
}

void push_agent_action(AgentClock::time_point now, std::string_view word, bool ok) {
  std::lock_guard guard(g_log_lock);
  g_log.actions[g_log.action_count % kAgentActionSlots] = AgentAction{now, std::string(word), ok};
  ++g_log.action_count;
}

void record_agent_touch(std::string_view object_id, AgentClock::time_point now, bool created) {
  std::lock_guard guard(g_log_lock);
  auto& touches = g_log.touches;
  std::erase_if(touches, [&](const TouchEntry& entry) { return age_of(entry.at, now) >= kAgentTouchLife; });
  for (auto& entry : touches) {
    if (entry.object_id == object_id) {
      entry.at = now;
      entry.created = entry.created || created;
      return;
    }
  }
  if (touches.size() >= kAgentTouchesKept) touches.pop_front();
  touches.push_back({std::string(object_id), now, created});
}

void set_agent_batch_progress(std::optional<std::pair<std::uint64_t, std::uint64_t>> done_total) {
  std::lock_guard guard(g_log_lock);
  g_log.batch_progress = done_total;
}

void mark_agent_job_started(AgentClock::time_point now) {
  std::lock_guard guard(g_log_lock);
  g_log.job_started = now;
}

void clear_agent_job_started() {
  std::lock_guard guard(g_log_lock);
  g_log.job_started.reset();
}

AgentActivityState agent_activity_state(bool local_url_running, bool ai_consent, AgentClock::time_point now) {
  std::lock_guard guard(g_log_lock);
  if (!local_url_running && !ai_consent && g_log.clients.empty()) return AgentActivityState::off;
  const bool recent = g_log.last_activity && age_of(*g_log.last_activity, now) < kAgentWorkingFor;
  if (recent || g_log.batch_progress || g_log.job_started) return AgentActivityState::working;
  return AgentActivityState::ready;
}

std::optional<AgentRingProgress> agent_ring_progress(bool output_job_running, float job_fraction) {
  std::lock_guard guard(g_log_lock);
  if (g_log.batch_progress && g_log.batch_progress->second > 3) {
    const auto [done, total] = *g_log.batch_progress;
    return AgentRingProgress{false, std::min(1.0f, static_cast<float>(done) / static_cast<float>(total))};
  }
  if (!g_log.job_started) return std::nullopt;
  if (output_job_running) return AgentRingProgress{false, std::clamp(job_fraction, 0.0f, 1.0f)};
  return AgentRingProgress{true, 0};
}

std::vector<AgentAction> recent_agent_actions() {
  std::lock_guard guard(g_log_lock);
  std::vector<AgentAction> actions;
  for (std::uint64_t back = 1; back <= kAgentActionSlots; ++back) {
    const auto& slot = g_log.actions[(g_log.action_count + kAgentActionSlots - back) % kAgentActionSlots];
    if (slot) actions.push_back(*slot);
  }
  return actions;
}

std::vector<std::string> recent_agent_clients() {
  std::lock_guard guard(g_log_lock);
  std::vector<std::string> names;
  for (const auto& client : g_log.clients) names.push_back(client.name);
  return names;
}

std::vector<AgentTouch> recent_agent_touches(AgentClock::time_point now) {
  std::lock_guard guard(g_log_lock);
  std::vector<AgentTouch> touches;
  for (const auto& entry : g_log.touches) {
    const auto age = age_of(entry.at, now);
    if (age >= kAgentTouchLife) continue;
    const float left =
        1.0f - std::chrono::duration<float>(age).count() / std::chrono::duration<float>(kAgentTouchLife).count();
    touches.push_back({entry.object_id, left * left, entry.created});
  }
  return touches;
}

size_t count_recent_agent_touches(AgentClock::time_point now) { return recent_agent_touches(now).size(); }

bool any_recent_agent_touch(AgentClock::time_point now) { return count_recent_agent_touches(now) > 0; }

std::optional<AgentClock::time_point> agent_job_started() {
  std::lock_guard guard(g_log_lock);
  return g_log.job_started;
}

bool agent_writes_paused() { return g_paused.load(); }

void set_agent_writes_paused(bool paused) { g_paused.store(paused); }

void reset_agent_activity_log() {
  std::lock_guard guard(g_log_lock);
  g_log = AgentActivityLog{};
  g_paused.store(false);
}

}  // namespace lt::app
