#include <algorithm>

#include "lt/app/render/draw.hpp"

namespace lt::app::render {
namespace {

constexpr uint64_t kStaleTicks = 64;

uint64_t target_bytes(uint32_t width, uint32_t height) { return uint64_t{width} * height * 8; }

void drop_bytes(TargetPool& pool, uint64_t bytes) { pool.pooled_bytes -= std::min(pool.pooled_bytes, bytes); }

RenderTarget create_pooled_target(Renderer& renderer, uint32_t width, uint32_t height) {
  using namespace gpu::texture_usage;
  gpu::TextureDesc desc{"pooled", width, height, 1, 1, gpu::TextureFormat::Rgba16Float,
                        copy_src | copy_dst | texture_binding | render_attachment};
  RenderTarget target;
  target.texture = renderer.device->create_texture(desc);
  target.view = gpu::level_view(target.texture, 0);
  target.width = width;
  target.height = height;
  return target;
}

}  // namespace

void note_size_use(TargetPool& pool, uint32_t width, uint32_t height) {
  pool.clock += 1;
  pool.last_use[{width, height}] = pool.clock;
}

RenderTarget take_pooled_target(Renderer& renderer, uint32_t width, uint32_t height) {
  // A texture has at least one texel each way; callers never ask for less, this keeps a slip harmless.
  width = std::max(width, 1u);
  height = std::max(height, 1u);
  TargetPool& pool = renderer.target_pool;
  pool.in_use += 1;
  pool.peak_in_use = std::max(pool.peak_in_use, pool.in_use);
  note_size_use(pool, width, height);
  RenderTarget target;
  auto found = pool.free.find({width, height});
  if (found != pool.free.end() && !found->second.empty()) {
    target = std::move(found->second.back());
    found->second.pop_back();
    pool.hits += 1;
    drop_bytes(pool, target_bytes(width, height));
  } else {
    pool.misses += 1;
    target = create_pooled_target(renderer, width, height);
  }
  clear_target(renderer, target);
  return target;
}

void recycle_target(Renderer& renderer, RenderTarget target) {
  TargetPool& pool = renderer.target_pool;
  if (pool.in_use > 0) pool.in_use -= 1;
  const std::pair<uint32_t, uint32_t> size{target.width, target.height};
  note_size_use(pool, size.first, size.second);
  pool.pooled_bytes += target_bytes(size.first, size.second);
  pool.free[size].push_back(std::move(target));

  for (auto it = pool.free.begin(); it != pool.free.end();) {
    const uint64_t last = pool.last_use[it->first];
    if (!it->second.empty() && pool.clock - last > kStaleTicks) {
      for (size_t i = 0; i < it->second.size(); ++i) {
        drop_bytes(pool, target_bytes(it->first.first, it->first.second));
        pool.evicted += 1;
      }
      pool.last_use.erase(it->first);
      it = pool.free.erase(it);
    } else {
      ++it;
    }
  }

  while (pool.pooled_bytes > pool.budget) {
    auto oldest = pool.free.end();
    for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
      if (it->second.empty()) continue;
      if (oldest == pool.free.end() || pool.last_use[it->first] < pool.last_use[oldest->first]) oldest = it;
    }
    if (oldest == pool.free.end()) break;
    oldest->second.pop_back();
    drop_bytes(pool, target_bytes(oldest->first.first, oldest->first.second));
    pool.evicted += 1;
    if (oldest->second.empty()) {
      pool.last_use.erase(oldest->first);
      pool.free.erase(oldest);
    }
  }
}

}  // namespace lt::app::render
