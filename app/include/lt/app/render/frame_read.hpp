#pragma once
// Export read-back reduced on the GPU: a compute pass sums each k × k block of the supersampled target
// into one output pixel, band by band so no buffer passes the device's limits, and only the reduced
// picture crosses back. start_frame_read records and submits; finish_frame_read waits and reads, so the
// caller can draw the next frame meanwhile (two reads in flight use two buffer pairs).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

struct ReadBufferPair {
  gpu::Buffer sum;
  gpu::Buffer read;
  uint64_t size = 0;
  bool in_use = false;
};

struct FrameReader {
  std::vector<ReadBufferPair> pool;
  gpu::ComputePipeline pipeline;
  gpu::Buffer raw;
  uint64_t raw_size = 0;
  bool bench_lines = false;  // "--e90-bench": print the band line when the raw buffer is (re)made
  std::ostream* bench_out = nullptr;
};

struct FrameReadTicket {
  std::shared_ptr<std::optional<bool>> completion;
  size_t pair = 0;
  uint64_t submission = 0;
  uint32_t ow = 0, oh = 0, k = 1;
};

struct BandPlan {
  uint64_t cap = 0;
  uint32_t pitch = 0;
  uint32_t rows_per_band = 0;
  uint32_t bands = 0;
};
// Rows per band: a multiple of k within the byte cap, clamped to [k, h].
[[nodiscard]] BandPlan plan_bands(uint32_t width, uint32_t height, uint32_t k, const gpu::DeviceLimits& limits);

[[nodiscard]] Result<FrameReader> create_frame_reader(gpu::Device& device);
// Requires 1 ≤ k ≤ target height. The target may go back to the pool as soon as this returns.
[[nodiscard]] Result<FrameReadTicket> start_frame_read(FrameReader& reader, Renderer& renderer, const RenderTarget& target, uint32_t k);
// Block sums: ow × oh × 4 floats (divide by k² for the mean).
[[nodiscard]] Result<std::vector<float>> finish_frame_read(FrameReader& reader, gpu::Device& device, FrameReadTicket ticket);

}  // namespace lt::app::render
