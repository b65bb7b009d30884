#include "lt/app/render/pass_recording.hpp"

#include <algorithm>
#include <cstring>

#include "lt/app/render/hashing.hpp"

namespace lt::app::render {
namespace {

bool cacheable(const Renderer& renderer, std::span<const std::byte> bytes, uint32_t usage, std::string_view label) {
  return renderer.buffer_cache_enabled && (usage & gpu::buffer_usage::copy_dst) == 0 && bytes.size() <= kMaxCachedUpload &&
         label != "uiU" && label != "uiIdx" && label != "uiVerts";
}

uint64_t content_hash(std::span<const std::byte> bytes, uint32_t usage) {
  SipHasher13 hasher;
  hasher.write_u32_le(usage);
  hasher.write_u64_le(bytes.size());
  hasher.write(bytes);
  return hasher.finish();
}

void evict_stale(BufferCache& cache) {
  if (cache.epoch < 2) return;
  const uint64_t oldest_kept = cache.epoch - 2;
  for (auto it = cache.entries_by_hash.begin(); it != cache.entries_by_hash.end();) {
    auto& list = it->second;
    for (const CachedUpload& entry : list) {
      if (entry.last_use < oldest_kept) {
        cache.entries -= 1;
        cache.bytes_held -= std::min(cache.bytes_held, 2 * entry.length);
      }
    }
    std::erase_if(list, [&](const CachedUpload& entry) { return entry.last_use < oldest_kept; });
    it = list.empty() ? cache.entries_by_hash.erase(it) : std::next(it);
  }
}

}  // namespace

gpu::Buffer upload_buffer(Renderer& renderer, std::span<const std::byte> bytes, uint32_t usage, std::string_view label) {
  const bool use_cache = cacheable(renderer, bytes, usage, label);
  BufferCache& cache = renderer.buffer_cache;
  uint64_t hash = 0;
  if (use_cache) {
    hash = content_hash(bytes, usage);
    auto found = cache.entries_by_hash.find(hash);
    if (found != cache.entries_by_hash.end()) {
      for (CachedUpload& entry : found->second) {
        if (entry.usage == usage && entry.length == bytes.size() &&
            std::equal(entry.bytes.begin(), entry.bytes.end(), bytes.begin(), bytes.end())) {
          entry.last_use = cache.epoch;
          cache.hits += 1;
          return entry.buffer;
        }
      }
    }
    cache.misses += 1;
  }
  gpu::Buffer buffer = renderer.device->create_buffer(gpu::BufferDesc{std::string(label), bytes.size(), usage}, bytes);
  if (!use_cache) return buffer;
  const uint64_t length = bytes.size();
  if (cache.entries > kBufferCacheEntries - 1 || cache.bytes_held + 2 * length > kBufferCacheBytes) evict_stale(cache);
  if (cache.entries >= kBufferCacheEntries || cache.bytes_held + 2 * length > kBufferCacheBytes) return buffer;
  cache.entries_by_hash[hash].push_back(CachedUpload{{bytes.begin(), bytes.end()}, buffer, usage, length, cache.epoch});
  cache.entries += 1;
  cache.bytes_held += 2 * length;
  return buffer;
}

void submit_or_batch(Renderer& renderer, gpu::CommandEncoder encoder) {
  if (renderer.batch_depth > 0) {
    renderer.pending_encoder.emplace(std::move(encoder));
    renderer.batched_pass_count += 1;
    if (renderer.batched_pass_count >= kPassesPerSubmission) flush_pending_passes(renderer);
    return;
  }
  renderer.device->submit(std::move(encoder).finish());
}

gpu::CommandEncoder take_encoder(Renderer& renderer) {
  if (renderer.pending_encoder) {
    gpu::CommandEncoder encoder = std::move(*renderer.pending_encoder);
    renderer.pending_encoder.reset();
    return encoder;
  }
  return gpu::CommandEncoder{};
}

std::optional<gpu::TimestampWrites> timing_scope(Renderer& renderer, const char* timing_label) {
  if (!renderer.gpu_profiler) return std::nullopt;
  GpuProfiler& profiler = *renderer.gpu_profiler;
  auto pair = pass_timestamps(profiler, timing_label);
  if (!pair) return std::nullopt;
  return gpu::TimestampWrites{profiler.query_set, pair->first, pair->second};
}

void begin_scene_batch(Renderer& renderer) {
  renderer.buffer_cache.epoch += 1;
  if (renderer.scene_batch_enabled) renderer.batch_depth += 1;
}

void end_scene_batch(Renderer& renderer) {
  if (renderer.batch_depth > 0) renderer.batch_depth -= 1;
  if (renderer.batch_depth == 0) flush_pending_passes(renderer);
}

}  // namespace lt::app::render
