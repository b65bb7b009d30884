#pragma once
// The Renderer record: everything the editor draws on the GPU goes through one of these.
// A renderer belongs to one thread at a time (the window, the canvas worker, each headless render);
// renderers share nothing but the GPU device. Every drawing operation takes it as first argument.
// Pictures are premultiplied linear light in RGBA16F targets.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "lt/app/gpu/device.hpp"
#include "lt/app/render/gpu_profiler.hpp"
#include "lt/app/render/media_source.hpp"

namespace lt::app::render {

// (a, b, c, d, e, f): (x, y) ↦ (a·x + c·y + e, b·x + d·y + f).
using Affine = std::array<float, 6>;
inline constexpr Affine kIdentityAffine{1, 0, 0, 1, 0, 0};
using Rgba = std::array<float, 4>;

struct FrameReader;

struct RenderTarget {
  std::optional<gpu::TextureView> sample_view;  // every level; media textures with mips only
  gpu::Texture texture;
  gpu::TextureView view;  // level 0 alone
  uint32_t width = 0;
  uint32_t height = 0;
  // SipHash-1-3 of the texture's identifier: equal for two values sharing one texture.
  [[nodiscard]] uint64_t identity() const;
};

struct TargetBounds {
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool unbounded = false;
  [[nodiscard]] static TargetBounds empty_box(bool unbounded = false);
};

struct PixelRect {
  uint32_t x = 0, y = 0, width = 0, height = 0;
  [[nodiscard]] bool operator==(const PixelRect&) const = default;
};

struct DamageRect {
  uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  uint32_t base_width = 0, base_height = 0;
};

// Idle targets by exact size, up to a byte budget.
struct TargetPool {
  std::map<std::pair<uint32_t, uint32_t>, std::vector<RenderTarget>> free;
  uint64_t clock = 0;
  std::map<std::pair<uint32_t, uint32_t>, uint64_t> last_use;
  uint64_t pooled_bytes = 0;
  uint64_t budget = 805306368;  // 768 MiB
  uint32_t misses = 0;
  uint32_t hits = 0;
  uint32_t peak_in_use = 0;
  uint32_t in_use = 0;
  uint64_t evicted = 0;
};

struct CachedUpload {
  std::vector<std::byte> bytes;
  gpu::Buffer buffer;
  uint32_t usage = 0;
  uint64_t length = 0;
  uint64_t last_use = 0;
};

struct BufferCache {
  std::unordered_map<uint64_t, std::vector<CachedUpload>> entries_by_hash;
  uint64_t entries = 0;
  uint64_t bytes_held = 0;
  uint64_t epoch = 0;
  uint64_t hits = 0;
  uint64_t misses = 0;
};

struct ShapeBatchItem {
  gpu::Buffer vertices;
  gpu::Buffer indices;
  gpu::BindGroup bind_group;
  uint32_t index_count = 0;
  std::array<float, 16> block{};  // the item's "shapeU"
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

struct ShapeBatch {
  gpu::TextureView view;
  std::vector<ShapeBatchItem> items;
};

struct ShapeMsaaScratch {
  gpu::Texture msaa;
  gpu::Texture resolve;
  uint32_t tile = 1024;
};

struct UiMsaaTargets {
  gpu::Texture msaa;
  RenderTarget resolve;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct Renderer {
  std::unique_ptr<MediaDecoder> media_decoder;
  std::unique_ptr<VideoWorker> video_worker;
  std::optional<GpuProfiler> gpu_profiler;
  std::optional<UiMsaaTargets> ui_msaa_targets;
  std::shared_ptr<FrameReader> frame_reader;  // made on the first supersampled frame read
  std::shared_ptr<gpu::Device> device;
  TargetPool target_pool;
  std::unordered_map<std::string, RenderTarget> texture_cache;
  std::set<std::string> failed_pictures;
  std::unordered_map<std::string, DecodedAnimation> gif_cache;
  std::set<std::string> failed_gifs;
  std::unordered_map<std::string, std::string> gif_shown_key;
  std::unordered_map<std::string, std::string> video_shown_key;

  gpu::RenderPipeline quad_pipeline, shape_pipeline, shape_msaa_pipeline, gradient_pipeline, ui_pipeline;
  // The blend, effect and fx modules: one pipeline per mode, keyed by module and variant.
  std::unordered_map<uint64_t, gpu::RenderPipeline> mode_pipelines;
  gpu::Sampler linear_sampler;
  gpu::Sampler border_sampler;  // linear, transparent outside the texture

  std::optional<gpu::CommandEncoder> pending_encoder;
  std::optional<ShapeBatch> shape_batch;
  BufferCache buffer_cache;
  std::optional<ShapeMsaaScratch> shape_msaa_scratch;
  uint64_t serial = 0;
  uint64_t picture_generation = 0;
  std::unordered_map<uint64_t, TargetBounds> content_bounds;
  // Pooled targets handed out still holding their last use's pixels inside the box: the first pass that
  // writes or reads one clears it, and only where that pass does not overwrite.
  std::unordered_map<uint64_t, std::pair<RenderTarget, PixelRect>> stale_targets;
  float render_scale = 1.0f;
  uint32_t batch_depth = 0;
  uint32_t batched_pass_count = 0;
  uint32_t supersample = 0;
  std::optional<DamageRect> damage_rect;
  bool scene_batch_enabled = true;
  bool buffer_cache_enabled = true;
  bool draft_quality = false;
};

// Builds every pipeline on the device; a shader the device refuses is the failure text.
[[nodiscard]] Result<std::unique_ptr<Renderer>> create_render_pipelines(std::shared_ptr<gpu::Device> device);
// The switch rule of LUMATROPE_R148_*: only the exact text "off" turns it off.
[[nodiscard]] bool switch_enabled(const char* value);

// Draws waiting shapes, then submits the pending encoder; always leaves batched_pass_count at 0.
void flush_pending_passes(Renderer& renderer);

void set_target_bounds(Renderer& renderer, const RenderTarget& target, std::optional<TargetBounds> box);
void grow_target_bounds(Renderer& renderer, const RenderTarget& target, std::span<const float> vertices,
                        const Affine& affine);
void mark_target_unbounded(Renderer& renderer, const RenderTarget& target);
// The known box: nothing for unknown, unbounded or empty.
[[nodiscard]] std::optional<TargetBounds> content_bounds_of(const Renderer& renderer, const RenderTarget& target);

}  // namespace lt::app::render
