#pragma once
// Composition frames drawn off screen at an exact size: the scene draw the renderer's frame entries
// take, the supersampling choice and check, and the CPU box reduction.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/app/canvas_draw/draw_scope.hpp"
#include "lt/app/render/frame_render.hpp"

namespace lt::app {

// The composition at the frame, filling the placement the renderer hands over.
[[nodiscard]] render::SceneDraw composition_scene_draw(const engine::SceneModel& scene, double frame,
                                                       std::span<const std::uint8_t> fallback_font,
                                                       FontCatalogue* fonts);

// The picture drawn width x height at the top-left of a target at least 16 x 16, with supersampling
// factor max(k, 1) told to the renderer.
[[nodiscard]] std::pair<render::RenderTarget, DrawReport> render_frame_at_size(
    render::Renderer& renderer, const engine::SceneModel& scene, double frame,
    std::span<const std::uint8_t> fallback_font, FontCatalogue* fonts, std::uint32_t width, std::uint32_t height,
    std::uint32_t k);

// Nothing when the factor fits the device and the pixel budget, else the sentence why not.
[[nodiscard]] std::optional<std::string> check_supersampling(std::uint32_t width, std::uint32_t height,
                                                             std::uint32_t k, std::uint32_t largest_side);

struct ExportFramePixels {
  std::vector<float> pixels;  // width x height x 4, premultiplied linear RGBA, rows from the top
  DrawReport report;
  std::uint32_t factor = 1;
};
// Factor 0 picks one by size and budget.
[[nodiscard]] Result<ExportFramePixels> render_export_frame_pixels(render::Renderer& renderer,
                                                                   const engine::SceneModel& scene, double frame,
                                                                   std::span<const std::uint8_t> fallback_font,
                                                                   FontCatalogue* fonts, std::uint32_t width,
                                                                   std::uint32_t height, std::uint32_t k);

// Each k x k block averaged into one pixel; rows and columns past whole blocks are left out.
[[nodiscard]] std::vector<float> downsample_pixels(std::span<const float> pixels, std::uint32_t width,
                                                   std::uint32_t height, std::uint32_t k);

}  // namespace lt::app
