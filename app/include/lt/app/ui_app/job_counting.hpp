#pragma once
// How many background jobs of each kind are alive, for the frame statistics' busy badges. A counted
// job's closure carries a JobGuard: the kind's counter goes up when the job is handed to its thread and
// down exactly once when the guard is released, whether the job ends, fails or never starts.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

namespace lt::app {

enum class JobKind : std::uint8_t { decode = 0, scan = 1, feed = 2, bridge = 3, mcp = 4, file = 5 };
inline constexpr std::array<std::string_view, 6> kJobKindLabels = {"decode", "scan", "feed", "bridge", "mcp", "file"};

// The process-wide counters, one per kind; read with plain atomic loads.
[[nodiscard]] std::uint64_t job_count(JobKind kind);

// Lowers its kind's counter exactly once: when released, dropped or moved-from never.
class JobGuard {
 public:
  // Raises the kind's counter.
  explicit JobGuard(JobKind kind);
  JobGuard(JobGuard&& other) noexcept;
  JobGuard& operator=(JobGuard&& other) noexcept;
  JobGuard(const JobGuard&) = delete;
  JobGuard& operator=(const JobGuard&) = delete;
  ~JobGuard();
  void release();
  [[nodiscard]] JobKind kind() const { return kind_; }

 private:
  JobKind kind_;
  bool held_ = true;
};

// The kind a job name counts as ("decode", "scan", "feed", "bridge", "mcp"; any other name "file"),
// with its counter raised: the guard to move into the job.
[[nodiscard]] JobGuard job_kind_for_name(std::string_view name);

// Starts a counted job on its own thread (detached); the guard lives in the closure, so the counter
// comes down when the body ends or unwinds, and at once when the thread cannot be started. Gives
// whether the thread started.
bool spawn_counted_job(JobGuard guard, std::function<void()> body);

}  // namespace lt::app
