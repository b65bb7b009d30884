#pragma once
// One frame of a composition into pixels in memory: the renderer's frame entry (a pooled target,
// cleared, drawn by the scene draw inside one batching scope) and the supersampled off-screen render
// with its read-back and box reduction.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

// What the scene draw reports: each distinct note once, in the order first met.
struct DrawReport {
  std::vector<std::string> notes;
  uint64_t drawn = 0;
  uint64_t skipped = 0;
  void report_note(const std::string& text);
  void report_skip(const std::string& reason);
};

// Where the composition's frame lands in the target, in target pixels.
struct ScenePlacement {
  float width = 0, height = 0, x = 0, y = 0;
  bool view = false;
};

// The canvas scene draw: draws one frame of the composition into the target. The scene, the frame
// number and the fonts are the caller's; the renderer only provides the target and the scope.
using SceneDraw = std::function<void(Renderer&, const RenderTarget&, const ScenePlacement&, DrawReport&)>;

struct FramePixels {
  std::vector<float> pixels;  // width × height × 4, premultiplied linear RGBA, rows from the top
  std::vector<std::string> notes;
  uint64_t drawn = 0;
  uint64_t skipped = 0;
  uint32_t factor = 1;
};

// Target sizes below 16 are raised to 16. The caller gives the returned target back to the pool.
[[nodiscard]] std::pair<RenderTarget, DrawReport> render_scene_to_target(Renderer& renderer, const SceneDraw& draw,
                                                                         uint32_t width, uint32_t height, ScenePlacement placement);

// 3 up to 2,500,000 pixels, 2 up to 9,000,000, else 1; never past the device's largest 2D size.
[[nodiscard]] uint32_t auto_supersample_factor(uint32_t width, uint32_t height, uint32_t max_texture_dimension);
// 0 Auto, 1..4 a fixed factor.
[[nodiscard]] std::string supersample_label(uint32_t value);

// width at least 16, height at least 1. A read-back failure is "GPU readback failed: ..."; the
// renderer is left at rest either way.
[[nodiscard]] Result<FramePixels> render_frame_to_pixels(Renderer& renderer, const SceneDraw& draw, uint32_t width, uint32_t height);

// Averages each k × k block of a (w·k) × rows picture into one pixel of the w × h result.
[[nodiscard]] std::vector<float> box_reduce(std::span<const float> pixels, uint32_t source_width, uint32_t width,
                                            uint32_t height, uint32_t k);

}  // namespace lt::app::render
