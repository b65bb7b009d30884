// Frames drawn off screen for exports, the frame shot and the agent's renders.
#include "lt/app/canvas_draw/frame_pictures.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/read_back.hpp"

namespace lt::app {
namespace {

bool old_supersampling() {
  static const bool old = [] {
    for (const char* name : {"LUMATROPE_E103", "LUMATROPE_E17"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && std::strcmp(value, "old") == 0) return true;
    }
    return false;
  }();
  return old;
}

// Supersampled frames past this many pixels would only exhaust GPU memory.
constexpr std::uint64_t kSupersampledBudget = 36000000;

std::uint32_t automatic_factor(std::uint32_t width, std::uint32_t height, std::uint32_t side) {
  const std::uint64_t w1 = std::max(width, 1u), h1 = std::max(height, 1u);
  const std::uint32_t by_size = std::max<std::uint32_t>(1, side / std::max<std::uint32_t>(width, static_cast<std::uint32_t>(h1)));
  const std::uint64_t pixels = w1 * h1;
  const std::uint32_t by_budget = pixels <= 2500000 ? 3 : pixels <= 9000000 ? 2 : 1;
  return std::min(by_size, by_budget);
}

}  // namespace

render::SceneDraw composition_scene_draw(const engine::SceneModel& scene, double frame,
                                         std::span<const std::uint8_t> fallback_font, FontCatalogue* fonts) {
  return [&scene, frame, fallback_font, fonts](render::Renderer& renderer, const render::RenderTarget& target,
                                               const render::ScenePlacement& placement, DrawReport& report) {
    const DrawScope scope{renderer, scene, fallback_font, fonts, report, false};
    draw_composition(scope, target, scene, frame, ScopeView{placement.width, placement.height, placement.x, placement.y});
  };
}

std::pair<render::RenderTarget, DrawReport> render_frame_at_size(render::Renderer& renderer,
                                                                 const engine::SceneModel& scene, double frame,
                                                                 std::span<const std::uint8_t> fallback_font,
                                                                 FontCatalogue* fonts, std::uint32_t width,
                                                                 std::uint32_t height, std::uint32_t k) {
  renderer.supersample = old_supersampling() ? 0 : std::max(k, 1u);
  auto drawn = render::render_scene_to_target(
      renderer, composition_scene_draw(scene, frame, fallback_font, fonts), std::max(width, 16u),
      std::max(height, 16u),
      render::ScenePlacement{static_cast<float>(width), static_cast<float>(height), 0, 0, false});
  renderer.supersample = 0;
  return drawn;
}

std::optional<std::string> check_supersampling(std::uint32_t width, std::uint32_t height, std::uint32_t k,
                                               std::uint32_t side) {
  if (k < 1 || k > 4) return "supersampling takes 0 (auto), 1, 2, 3 or 4";
  if (width == 0 || height == 0 || std::uint64_t{width} * k > side || std::uint64_t{height} * k > side) {
    return "supersampled dimensions exceed GPU texture limit; reduce output size or supersampling";
  }
  if (std::uint64_t{width} * k * k * height > kSupersampledBudget) {
    return "supersampled frame exceeds 36 million pixel budget; reduce output size or supersampling";
  }
  return std::nullopt;
}

Result<ExportFramePixels> render_export_frame_pixels(render::Renderer& renderer, const engine::SceneModel& scene,
                                                     double frame, std::span<const std::uint8_t> fallback_font,
                                                     FontCatalogue* fonts, std::uint32_t width, std::uint32_t height,
                                                     std::uint32_t k) {
  const std::uint32_t side = renderer.device->limits().max_texture_dimension_2d;
  if (k == 0) k = automatic_factor(width, height, side);
  if (auto why = check_supersampling(width, height, k, side)) return failure(*why);
  auto [target, report] = render_frame_at_size(renderer, scene, frame, fallback_font, fonts, width * k, height * k, k);
  auto read = render::read_back_target(renderer, target);
  const std::uint32_t target_width = target.width;
  render::recycle_target(renderer, std::move(target));
  if (!read) return failure(read.error());
  // The target may be wider than the picture (at least 16 pixels): reduce the picture's columns only.
  std::vector<float> picture(std::size_t{width} * k * height * k * 4);
  for (std::size_t y = 0; y < std::size_t{height} * k; ++y) {
    std::copy_n(read->begin() + static_cast<std::ptrdiff_t>(y * target_width * 4), std::size_t{width} * k * 4,
                picture.begin() + static_cast<std::ptrdiff_t>(y * width * k * 4));
  }
  return ExportFramePixels{downsample_pixels(picture, width * k, height * k, k), std::move(report), k};
}

std::vector<float> downsample_pixels(std::span<const float> pixels, std::uint32_t width, std::uint32_t height,
                                     std::uint32_t k) {
  if (k <= 1) return {pixels.begin(), pixels.end()};
  const std::uint32_t ow = width / k, oh = height / k;
  if (width < k || height < k) return std::vector<float>(std::size_t{ow} * oh * 4, 0.0f);
  return render::box_reduce(pixels, width, ow, oh, k);
}

}  // namespace lt::app
