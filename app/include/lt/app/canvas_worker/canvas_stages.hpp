#pragma once
// The two steps of a canvas picture on one renderer: the render stage draws the composition at the
// playhead (draft size, supersampled, as a viewport or inside a pasteboard), the post stages resolve
// the supersampling, grade through the display curve and shrink the picture toward its shown size.
#include <cstdint>
#include <span>
#include <utility>

#include "lt/app/canvas_draw/draw_scope.hpp"

namespace lt::app {

struct CanvasRenderParams {
  float viewport_x = 0, viewport_y = 0;
  float visible_width = 0, visible_height = 0;
  float display_x = 0, display_y = 0, display_width = 0, display_height = 0;
  std::uint32_t frame_words[4]{};  // the frame draw's own; the stages do not read them
  float playhead = 0;
  std::uint32_t render_width = 0, render_height = 0;  // already times the supersampling factor
  std::uint32_t supersample = 1;
  float comp_x = 0, comp_y = 0, comp_width = 0, comp_height = 0;  // canvas units
  float zoom = 1;
  float pasteboard_scale = 1;
  bool viewport = false, second_view = false;
  bool full_quality = true;
  [[nodiscard]] bool operator==(const CanvasRenderParams&) const = default;
};

// (width, height, factor) after the draft rule: a draft renders at the output size divided by the
// draft divisor without supersampling, unless the output is under 64 pixels on a side.
struct RenderSize {
  std::uint32_t width = 0, height = 0, factor = 1;
};
[[nodiscard]] RenderSize draft_render_size(const CanvasRenderParams& params);
// LUMATROPE_R77_DRAFT_DIV when it parses and is at least 1, else 2.
[[nodiscard]] double draft_divisor();

[[nodiscard]] std::pair<render::RenderTarget, DrawReport> canvas_render_stage(
    render::Renderer& renderer, const engine::SceneModel& scene, const CanvasRenderParams& params,
    std::span<const std::uint8_t> fallback_font, FontCatalogue* fonts);
// Consumes the render; every intermediate target goes back to the pool.
[[nodiscard]] render::RenderTarget canvas_post_stages(render::Renderer& renderer, render::RenderTarget rendered,
                                                      const CanvasRenderParams& params);
// How many times the post stages halve an ow x oh picture shown in the display area.
[[nodiscard]] std::uint32_t shrink_halvings(std::uint32_t ow, std::uint32_t oh, float display_width,
                                            float display_height);

}  // namespace lt::app
