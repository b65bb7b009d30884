#include "lt/app/ui_app/job_counting.hpp"

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace lt::app {
namespace {

std::array<std::atomic<std::uint64_t>, 6> g_job_counters{};

std::atomic<std::uint64_t>& counter(JobKind kind) { return g_job_counters[static_cast<std::size_t>(kind)]; }

}  // namespace

std::uint64_t job_count(JobKind kind) { return counter(kind).load(); }

JobGuard::JobGuard(JobKind kind) : kind_(kind) { counter(kind_).fetch_add(1); }

JobGuard::JobGuard(JobGuard&& other) noexcept : kind_(other.kind_), held_(std::exchange(other.held_, false)) {}

JobGuard& JobGuard::operator=(JobGuard&& other) noexcept {
  if (this != &other) {
    release();
    kind_ = other.kind_;
    held_ = std::exchange(other.held_, false);
  }
  return *this;
}

JobGuard::~JobGuard() { release(); }

void JobGuard::release() {
  if (std::exchange(held_, false)) counter(kind_).fetch_sub(1);
}

JobGuard job_kind_for_name(std::string_view name) {
  for (std::size_t k = 0; k + 1 < kJobKindLabels.size(); ++k) {
    if (kJobKindLabels[k] == name) return JobGuard(static_cast<JobKind>(k));
  }
  return JobGuard(JobKind::file);
}

bool spawn_counted_job(JobGuard guard, std::function<void()> body) {
  try {
    std::thread([guard = std::move(guard), body = std::move(body)]() mutable {
      // The guard is released on the way out however the body ends; a failure stays inside the job.
      JobGuard held = std::move(guard);
      try {
        body();
      } catch (const std::exception&) {
      }
    }).detach();
    return true;
  } catch (const std::system_error&) {
    // The closure, and the guard in it, were dropped with the failed start: the counter is back.
    return false;
  }
}

}  // namespace lt::app
