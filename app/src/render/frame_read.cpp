#include "lt/app/render/frame_read.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <ostream>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/read_back.hpp"
#include "render/shader_texts.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {

BandPlan plan_bands(uint32_t width, uint32_t height, uint32_t k, const gpu::DeviceLimits& limits) {
  BandPlan plan;
  plan.cap = std::min({limits.max_buffer_size, limits.max_storage_buffer_binding_size, uint64_t{268435456}});
  plan.pitch = padded_row_bytes(width);
  const uint64_t q = plan.cap / plan.pitch;
  uint64_t rows = q - (q % k);
  rows = std::clamp<uint64_t>(rows, k, std::max(height, k));
  rows = std::min<uint64_t>(rows, height);
  plan.rows_per_band = static_cast<uint32_t>(std::max<uint64_t>(rows, 1));
  plan.bands = (height + plan.rows_per_band - 1) / plan.rows_per_band;
  return plan;
}

namespace {

// "--e90-bench" anywhere on the process's command line (read once from /proc).
bool started_with_bench_switch() {
  static const bool found = [] {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string argument;
    while (std::getline(in, argument, '\0')) {
      if (argument == "--e90-bench") return true;
    }
    return false;
  }();
  return found;
}

}  // namespace

Result<FrameReader> create_frame_reader(gpu::Device& device) {
  auto pipeline = device.create_compute_pipeline({"e90 box", module_source("frame_read", ShaderStage::Compute)});
  if (!pipeline) return failure(pipeline.error());
  FrameReader reader;
  reader.pipeline = *pipeline;
  reader.bench_lines = started_with_bench_switch();
  reader.bench_out = &std::cout;
  return reader;
}

Result<FrameReadTicket> start_frame_read(FrameReader& reader, Renderer& renderer, const RenderTarget& target, uint32_t k) {
  const uint32_t w = target.width;
  const uint32_t h = target.height;
  if (k == 0 || k > h || w == 0) return failure("a frame read needs 1 ≤ k ≤ the target height");
  gpu::Device& device = *renderer.device;
  FrameReadTicket ticket;
  ticket.ow = w / k;
  ticket.oh = h / k;
  ticket.k = k;
  const uint64_t S = uint64_t{ticket.ow} * ticket.oh * 16;
  auto free_pair = std::find_if(reader.pool.begin(), reader.pool.end(), [&](const ReadBufferPair& p) { return !p.in_use && p.size == S; });
  if (free_pair == reader.pool.end()) {
    using namespace gpu::buffer_usage;
    ReadBufferPair pair;
    pair.sum = device.create_buffer({"e90 sum", S, storage | copy_src});
    pair.read = device.create_buffer({"e90 read", S, map_read | copy_dst});
    pair.size = S;
    reader.pool.push_back(std::move(pair));
    free_pair = reader.pool.end() - 1;
  }
  free_pair->in_use = true;
  ticket.pair = static_cast<size_t>(free_pair - reader.pool.begin());
  settle_target(renderer, target);
  flush_pending_passes(renderer);

  const BandPlan plan = plan_bands(w, h, k, device.limits());
  const uint64_t raw_size = uint64_t{plan.rows_per_band} * plan.pitch;
  if (!reader.raw || reader.raw_size != raw_size) {
    reader.raw = device.create_buffer({"e90 raw", raw_size, gpu::buffer_usage::storage | gpu::buffer_usage::copy_dst});
    reader.raw_size = raw_size;
    if (reader.bench_lines && reader.bench_out != nullptr) {
      *reader.bench_out << fmt::format("E90 BAND cap {} MB, {} source rows per band of {} ({} band(s)), raw buffer {} MB\n",
                                       plan.cap / 1048576, plan.rows_per_band, h, plan.bands, raw_size / 1048576);
    }
  }
  gpu::CommandEncoder encoder;
  for (uint32_t y = 0; y < h; y += plan.rows_per_band) {
    const uint32_t n = std::min(h - y, plan.rows_per_band);
    encoder.copy_texture_to_buffer({target.texture, 0, 0, y, w, n, reader.raw, 0, plan.pitch});
    const FrameReadBlock params{ticket.ow, n / k, k, y / k, plan.pitch / 4, 0, 0, 0};
    gpu::Buffer uniforms = device.create_buffer({"e90 box params", 32, gpu::buffer_usage::uniform | gpu::buffer_usage::copy_dst},
                                                std::as_bytes(std::span(params)));
    gpu::BindGroup group{"e90 box", {{0, gpu::BufferBinding{reader.raw, 0, 0}}, {1, gpu::BufferBinding{free_pair->sum, 0, 0}},
                                     {2, gpu::BufferBinding{uniforms, 0, 0}}}};
    encoder.dispatch({reader.pipeline, std::move(group), {(ticket.ow + 7) / 8, ((n / k) + 7) / 8, 1}});
  }
  encoder.copy_buffer_to_buffer({free_pair->sum, 0, free_pair->read, 0, S});
  ticket.submission = device.submit(std::move(encoder).finish());
  ticket.completion = std::make_shared<std::optional<bool>>();
  auto completion = ticket.completion;
  device.map_read_async(free_pair->read, 0, S, [completion](bool ok) { *completion = ok; });
  return ticket;
}

Result<std::vector<float>> finish_frame_read(FrameReader& reader, gpu::Device& device, FrameReadTicket ticket) {
  ReadBufferPair& pair = reader.pool.at(ticket.pair);
  const bool waited = device.poll(true);
  auto error = device.take_error();
  pair.in_use = false;
  if (!waited || error) {
    device.unmap(pair.read);
    return failure("poll: " + (error ? *error : std::string("the device was lost")));
  }
  if (!ticket.completion->has_value()) return failure("channel: RecvError");
  if (!**ticket.completion) return failure("map: BufferAsyncError");
  std::span<const std::byte> bytes = device.mapped_range(pair.read);
  std::vector<float> sums(bytes.size() / 4);
  std::memcpy(sums.data(), bytes.data(), sums.size() * 4);
  device.unmap(pair.read);
  return sums;
}

}  // namespace lt::app::render
