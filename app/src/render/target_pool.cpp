#include <algorithm>

#include "lt/app/render/draw.hpp"
#include "render/pass_recipe.hpp"

namespace lt::app::render {
namespace {

constexpr uint64_t kStaleTicks = 64;
// Targets taken and dropped unused keep their entry; past this many every waiting clear is done.
constexpr size_t kStaleEntries = 64;

uint64_t target_bytes(uint32_t width, uint32_t height) { return uint64_t{width} * height * 8; }

void drop_bytes(TargetPool& pool, uint64_t bytes) { pool.pooled_bytes -= std::min(pool.pooled_bytes, bytes); }

RenderTarget create_pooled_target(Renderer& renderer, uint32_t width, uint32_t height) {
  using namespace gpu::texture_usage;
  gpu::TextureDesc desc{"pooled",
                        width,
                        height,
                        1,
                        1,
                        gpu::TextureFormat::Rgba16Float,
                        copy_src | copy_dst | texture_binding | render_attachment};
  RenderTarget target;
  target.texture = renderer.device->create_texture(desc);
  target.view = gpu::level_view(target.texture, 0);
  target.width = width;
  target.height = height;
  return target;
}

uint64_t area_of(const std::optional<PixelRect>& rect) { return rect ? uint64_t{rect->width} * rect->height : 0; }

// The pixels a target may still hold from earlier uses.
uint64_t old_paint_area(const Renderer& renderer, const RenderTarget& target) {
  const ContentArea content = content_area(renderer, target, 0);
  if (!content.known) return uint64_t{target.width} * target.height;
  auto stale = renderer.stale_targets.find(target.identity());
  return area_of(union_rect(
      content.rect, stale == renderer.stale_targets.end() ? std::nullopt : std::optional(stale->second.second)));
}

bool covers(const PixelRect& outer, const PixelRect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

void clear_rect(Renderer& renderer, const RenderTarget& target, const PixelRect& rect) {
  // A clear of most of the target is cheaper whole: a partial clear is drawn, a whole one is filled.
  const bool mostly = uint64_t{rect.width} * rect.height * 2 > uint64_t{target.width} * target.height;
  record_pass(
      renderer, {"clear", "clear", target.view, true, {0, 0, 0, 0}}, [](gpu::RenderPassEncoder&) {},
      mostly ? std::nullopt : std::optional<PixelRect>(rect));
}

// Hands the old pixels over to the next pass: the target is logically transparent from here on.
void defer_clear(Renderer& renderer, const RenderTarget& target) {
  const ContentArea before = content_area(renderer, target, 0);
  set_target_pixels(renderer, target, std::nullopt);
  std::optional<PixelRect> stale = before.known ? before.rect : PixelRect{0, 0, target.width, target.height};
  auto found = renderer.stale_targets.find(target.identity());
  if (found != renderer.stale_targets.end()) stale = union_rect(stale, found->second.second);
  if (!stale) return;
  if (renderer.stale_targets.size() >= kStaleEntries) {
    auto waiting = std::move(renderer.stale_targets);
    renderer.stale_targets.clear();
    for (const auto& [identity, entry] : waiting) clear_rect(renderer, entry.first, entry.second);
  }
  renderer.stale_targets[target.identity()] = {target, *stale};
}

}  // namespace

void settle_target(Renderer& renderer, const RenderTarget& target, const std::optional<PixelRect>& overwritten) {
  if (renderer.stale_targets.empty()) return;
  auto found = renderer.stale_targets.find(target.identity());
  if (found == renderer.stale_targets.end()) return;
  const PixelRect stale = found->second.second;
  renderer.stale_targets.erase(found);
  // Shapes still waiting for this texture from its last use land before the clear, as they were drawn.
  if (renderer.shape_batch && renderer.shape_batch->view == target.view) flush_shape_batch(renderer);
  if (overwritten && covers(*overwritten, stale)) return;
  const std::optional<PixelRect> kept = overwritten ? overlap(*overwritten, stale) : std::nullopt;
  if (!kept) {
    clear_rect(renderer, target, stale);
    return;
  }
  // The strips of the stale box around what the next pass overwrites, cleared in one pass: on a
  // software adapter a pass costs more than the pixels a box around the strips adds.
  const PixelRect strips[] = {
      {stale.x, stale.y, stale.width, kept->y - stale.y},
      {stale.x, kept->y + kept->height, stale.width, stale.y + stale.height - (kept->y + kept->height)},
      {stale.x, kept->y, kept->x - stale.x, kept->height},
      {kept->x + kept->width, kept->y, stale.x + stale.width - (kept->x + kept->width), kept->height},
  };
  std::optional<PixelRect> around;
  for (const PixelRect& strip : strips) {
    if (strip.width > 0 && strip.height > 0) around = union_rect(around, strip);
  }
  if (around) clear_rect(renderer, target, *around);
}

void settle_drawn_view(Renderer& renderer, const gpu::TextureView& view) {
  if (renderer.stale_targets.empty()) return;
  RenderTarget target;
  target.texture = view.texture;
  auto found = renderer.stale_targets.find(target.identity());
  // A copy: settling erases the entry the reference would point into.
  if (found != renderer.stale_targets.end()) settle_target(renderer, RenderTarget(found->second.first));
}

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
    // The idle target with the least old paint: its clear, done by its next pass, costs the least.
    std::vector<RenderTarget>& idle = found->second;
    auto cleanest = std::min_element(idle.rbegin(), idle.rend(), [&](const RenderTarget& a, const RenderTarget& b) {
      return old_paint_area(renderer, a) < old_paint_area(renderer, b);
    });
    target = std::move(*cleanest);
    idle.erase(std::next(cleanest).base());
    pool.hits += 1;
    drop_bytes(pool, target_bytes(width, height));
  } else {
    pool.misses += 1;
    target = create_pooled_target(renderer, width, height);
  }
  defer_clear(renderer, target);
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
        renderer.stale_targets.erase(it->second[i].identity());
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
    renderer.stale_targets.erase(oldest->second.back().identity());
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
