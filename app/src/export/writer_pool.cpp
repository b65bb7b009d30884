#include "lt/app/export/writer_pool.hpp"

#include <algorithm>
#include <exception>

namespace lt::app {

SequenceWriterPool::SequenceWriterPool(std::uint64_t start, std::uint64_t end, std::size_t capacity)
    : start_(start), capacity_(std::max<std::size_t>(capacity, 1)), written_(end > start ? end - start : 0, 0) {}

bool SequenceWriterPool::send(SequenceFrame frame) {
  std::unique_lock lock(channel_lock_);
  changed_.wait(lock, [&] { return queue_.size() < capacity_ || closed_ || readers_ == 0; });
  if (closed_ || readers_ == 0) return false;
  queue_.push_back(std::move(frame));
  changed_.notify_all();
  return true;
}

void SequenceWriterPool::close() {
  std::lock_guard lock(channel_lock_);
  closed_ = true;
  changed_.notify_all();
}

std::optional<SequenceFrame> SequenceWriterPool::take() {
  std::unique_lock lock(channel_lock_);
  changed_.wait(lock, [&] { return !queue_.empty() || closed_; });
  if (queue_.empty()) return std::nullopt;
  SequenceFrame frame = std::move(queue_.front());
  queue_.pop_front();
  changed_.notify_all();
  return frame;
}

std::uint64_t SequenceWriterPool::contiguous() const {
  std::lock_guard lock(state_lock_);
  return contiguous_;
}

std::optional<std::string> SequenceWriterPool::first_error() const {
  std::lock_guard lock(error_lock_);
  return first_error_;
}

void SequenceWriterPool::mark_written(std::uint64_t index) {
  std::lock_guard lock(state_lock_);
  if (index < start_ || index - start_ >= written_.size()) return;
  written_[index - start_] = 1;
  while (contiguous_ < written_.size() && written_[contiguous_] != 0) ++contiguous_;
}

void SequenceWriterPool::store_error(std::string why) {
  std::lock_guard lock(error_lock_);
  if (!first_error_) first_error_ = std::move(why);
}

void SequenceWriterPool::serve(const SequenceFrameWriter& write) {
  while (auto frame = take()) {
    Result<void> written;
    try {
      written = write(*frame);
    } catch (const std::exception& error) {
      written = failure(std::string("a sequence writer failed: ") + error.what());
    } catch (...) {
      written = failure("a sequence writer failed");
    }
    if (written) {
      mark_written(frame->index);
    } else {
      store_error(written.error());
    }
  }
}

std::vector<std::thread> spawn_export_writers(const std::shared_ptr<SequenceWriterPool>& pool, std::size_t count,
                                              const SequenceFrameWriter& write) {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(pool->channel_lock_);
    pool->readers_ = count;
  }
  for (std::size_t i = 0; i < count; ++i) {
    try {
      threads.emplace_back([pool, write] {
        pool->serve(write);
        std::lock_guard lock(pool->channel_lock_);
        --pool->readers_;
        pool->changed_.notify_all();
      });
    } catch (const std::exception&) {
      // Fewer writers than asked: the ones that never started read nothing.
      std::lock_guard lock(pool->channel_lock_);
      pool->readers_ -= count - i;
      pool->changed_.notify_all();
      break;
    }
  }
  return threads;
}

std::size_t export_writer_count(unsigned parallelism) {
  if (parallelism < 2) return 1;
  return std::min<std::size_t>(parallelism - 1, 6);
}

}  // namespace lt::app
