#pragma once
// The writer threads of an image-sequence export: a bounded channel of finished frames (capacity = the
// writer count), the written flags with the count written without a gap from the start, and the first
// writer error. The run thread sends; writers take one frame at a time. A writer that fails or throws
// stores the first error; a send never waits on a channel that no writer reads any more.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app {

struct SequenceFrame {
  std::uint64_t index = 0;
  std::vector<float> pixels;
};

// Writes one frame's file; called on a writer thread.
using SequenceFrameWriter = std::function<Result<void>(SequenceFrame&)>;

class SequenceWriterPool {
 public:
  // Frames `start` to `end` (exclusive) are expected; `capacity` bounds the frames waiting.
  SequenceWriterPool(std::uint64_t start, std::uint64_t end, std::size_t capacity);

  // Waits while the channel is full; false when no writer is left to read it (the frame is dropped).
  [[nodiscard]] bool send(SequenceFrame frame);
  // No more frames: writers finish what is queued and end.
  void close();

  [[nodiscard]] std::uint64_t contiguous() const;  // frames written from `start` without a gap
  [[nodiscard]] std::optional<std::string> first_error() const;

  // The body of one writer thread.
  void serve(const SequenceFrameWriter& write);

 private:
  std::optional<SequenceFrame> take();
  void mark_written(std::uint64_t index);
  void store_error(std::string why);

  const std::uint64_t start_;
  const std::size_t capacity_;
  mutable std::mutex channel_lock_;
  std::condition_variable changed_;
  std::deque<SequenceFrame> queue_;
  bool closed_ = false;
  std::size_t readers_ = 0;
  mutable std::mutex state_lock_;
  std::vector<std::uint8_t> written_;
  std::uint64_t contiguous_ = 0;
  mutable std::mutex error_lock_;
  std::optional<std::string> first_error_;

  friend std::vector<std::thread> spawn_export_writers(const std::shared_ptr<SequenceWriterPool>& pool,
                                                       std::size_t count, const SequenceFrameWriter& write);
};

// Starts `count` writer threads on the pool; the caller closes the pool and joins them.
[[nodiscard]] std::vector<std::thread> spawn_export_writers(const std::shared_ptr<SequenceWriterPool>& pool,
                                                            std::size_t count, const SequenceFrameWriter& write);
// 1 when the machine's parallelism is unknown or below 2, else min(n - 1, 6).
[[nodiscard]] std::size_t export_writer_count(unsigned parallelism);

}  // namespace lt::app
