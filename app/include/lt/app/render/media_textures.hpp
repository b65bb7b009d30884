#pragma once
// Media textures (half-float RGBA with a full mip chain), pixel uploads and the texture caches of
// pictures, animation frames and video frames.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

// floor(log2(max(w, h))) + 1.
[[nodiscard]] uint32_t mip_level_count(uint32_t width, uint32_t height);
[[nodiscard]] RenderTarget create_media_texture(Renderer& renderer, uint32_t width, uint32_t height);
// Writes premultiplied linear RGBA (width × height × 4 values) into level 0; returns the FNV-1a hash of
// the stored half-float bytes. A value count that does not match is refused with the hash of nothing.
uint32_t upload_rgba_f32(Renderer& renderer, const RenderTarget& target, std::span<const float> pixels);
void build_mip_chain(Renderer& renderer, const RenderTarget& target);

// 8-bit straight, display-encoded RGBA to premultiplied linear floats (the inverse BT.709 curve).
[[nodiscard]] std::vector<float> rgba8_to_linear_premultiplied(std::span<const uint8_t> rgba8);

[[nodiscard]] const RenderTarget* picture_texture(Renderer& renderer, const std::string& path);
[[nodiscard]] std::optional<std::string> gif_frame_key(Renderer& renderer, const std::string& path, double seconds);
[[nodiscard]] std::optional<std::string> video_frame_key(Renderer& renderer, const std::string& path, double seconds, double fps);
// The frame an animation shows at t milliseconds.
[[nodiscard]] size_t animation_frame_index(std::span<const uint32_t> end_ms, double seconds);
void forget_failed_media(Renderer& renderer);

}  // namespace lt::app::render
