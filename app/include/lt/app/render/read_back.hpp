#pragma once
// Reading a target back to the CPU as 32-bit floats (premultiplied linear RGBA, rows from the top).
#include <cstdint>
#include <vector>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

// Copy rows are padded to the GPU's 256-byte alignment: ceil(w / 32) × 256 bytes.
[[nodiscard]] constexpr uint32_t padded_row_bytes(uint32_t width) { return (width + 31) / 32 * 256; }

// Flushes pending work first, so every pass recorded for the target is seen. A device failure is
// "GPU readback failed: " with the device's text; it never ends the process.
[[nodiscard]] Result<std::vector<float>> read_back_target(Renderer& renderer, const RenderTarget& target);

}  // namespace lt::app::render
