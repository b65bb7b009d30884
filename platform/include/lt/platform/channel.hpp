#pragma once
// A small multi-producer queue for the "reports back over a channel" pattern: workers send, the owner
// receives. Closing wakes every waiting receiver; sends after close are dropped.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace lt {

template <class T>
class Channel {
 public:
  // Gives false when the channel was closed and the value was dropped.
  bool send(T value) {
    {
      std::lock_guard guard(lock_);
      if (closed_) return false;
      queue_.push_back(std::move(value));
    }
    ready_.notify_one();
    return true;
  }

  [[nodiscard]] std::optional<T> try_receive() {
    std::lock_guard guard(lock_);
    return pop_locked();
  }

  // Waits for a value; none once the channel is closed and empty.
  [[nodiscard]] std::optional<T> receive() {
    std::unique_lock guard(lock_);
    ready_.wait(guard, [&] { return closed_ || !queue_.empty(); });
    return pop_locked();
  }

  // Waits at most `limit`; none when nothing came in time.
  template <class Rep, class Period>
  [[nodiscard]] std::optional<T> receive_for(std::chrono::duration<Rep, Period> limit) {
    std::unique_lock guard(lock_);
    ready_.wait_for(guard, limit, [&] { return closed_ || !queue_.empty(); });
    return pop_locked();
  }

  void close() {
    {
      std::lock_guard guard(lock_);
      closed_ = true;
    }
    ready_.notify_all();
  }

 private:
  std::optional<T> pop_locked() {
    if (queue_.empty()) return std::nullopt;
    T value = std::move(queue_.front());
    queue_.pop_front();
    return value;
  }

  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<T> queue_;
  bool closed_ = false;
};

}  // namespace lt
