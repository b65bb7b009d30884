#pragma once
// Every pass follows one recipe: upload, bind, flush waiting shapes, take or start the encoder, open one
// pass under its timing scope, draw, close, then submit at once or keep batching inside a scene render.
#include <cstdint>
#include <span>
#include <string_view>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

inline constexpr uint64_t kMaxCachedUpload = 65536;
inline constexpr uint64_t kBufferCacheEntries = 4096;
inline constexpr uint64_t kBufferCacheBytes = 16777216;
inline constexpr uint32_t kPassesPerSubmission = 128;

// A GPU buffer of exactly these bytes with this usage; identical small uploads share one buffer.
[[nodiscard]] gpu::Buffer upload_buffer(Renderer& renderer, std::span<const std::byte> bytes, uint32_t usage, std::string_view label);
template <class T>
[[nodiscard]] gpu::Buffer upload_values(Renderer& renderer, std::span<const T> values, uint32_t usage, std::string_view label) {
  return upload_buffer(renderer, std::as_bytes(values), usage, label);
}
// Ends one pass's encoder: kept pending while a scene render batches (flushed every 128th pass), else submitted.
void submit_or_batch(Renderer& renderer, gpu::CommandEncoder encoder);
// The pending encoder, or a new one.
[[nodiscard]] gpu::CommandEncoder take_encoder(Renderer& renderer);
// A timestamp pair for the pass when the profiler is capturing this frame.
[[nodiscard]] std::optional<gpu::TimestampWrites> timing_scope(Renderer& renderer, const char* timing_label);

// The scene render's batching scope: epoch + 1, batch_depth + 1 when batching is on; the end flushes
// at the outermost level.
void begin_scene_batch(Renderer& renderer);
void end_scene_batch(Renderer& renderer);

}  // namespace lt::app::render
