#include "lt/app/render/read_back.hpp"

#include <cstring>
#include <memory>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/half_float.hpp"

namespace lt::app::render {

Result<std::vector<float>> read_back_target(Renderer& renderer, const RenderTarget& target) {
  settle_target(renderer, target);
  flush_pending_passes(renderer);
  gpu::Device& device = *renderer.device;
  const uint32_t w = target.width;
  const uint32_t h = target.height;
  const uint32_t pitch = padded_row_bytes(w);
  gpu::Buffer buffer = device.create_buffer({"read", uint64_t{pitch} * h, gpu::buffer_usage::map_read | gpu::buffer_usage::copy_dst});
  gpu::CommandEncoder encoder;
  encoder.copy_texture_to_buffer({target.texture, 0, 0, 0, w, h, buffer, 0, pitch});
  device.submit(std::move(encoder).finish());
  auto outcome = std::make_shared<std::optional<bool>>();
  device.map_read_async(buffer, 0, buffer->size(), [outcome](bool ok) { *outcome = ok; });
  const bool waited = device.poll(true);
  auto error = device.take_error();
  if (!waited || error || !outcome->has_value() || !**outcome) {
    device.unmap(buffer);
    const std::string why = error ? *error : (!waited ? std::string("the device was lost") : std::string("the buffer could not be mapped"));
    return failure("GPU readback failed: " + why);
  }
  std::span<const std::byte> bytes = device.mapped_range(buffer);
  std::vector<float> pixels(size_t{w} * h * 4);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const size_t at = size_t{y} * pitch + size_t{x} * 8;
      for (size_t c = 0; c < 4; ++c) {
        uint16_t half = 0;
        std::memcpy(&half, bytes.data() + at + c * 2, 2);
        pixels[(size_t{y} * w + x) * 4 + c] = f16_to_f32(half);
      }
    }
  }
  device.unmap(buffer);
  return pixels;
}

}  // namespace lt::app::render
