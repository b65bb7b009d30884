#include "lt/app/render/frame_render.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/frame_read.hpp"
#include "lt/app/render/pass_recording.hpp"
#include "lt/app/render/read_back.hpp"

namespace lt::app::render {
namespace {

bool switch_is_old(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, "old") == 0;
}

bool old_supersampling() {
  static const bool old = switch_is_old("LUMATROPE_E17") || switch_is_old("LUMATROPE_E103");
  return old;
}

// The target's k × k block means, width × height of them: summed on the GPU so only the reduced picture
// crosses back; on a device without compute programs the whole target is read and reduced here.
Result<std::vector<float>> reduced_pixels(Renderer& renderer, const RenderTarget& target, uint32_t width,
                                          uint32_t height, uint32_t k) {
  if (!renderer.frame_reader) {
    if (auto reader = create_frame_reader(*renderer.device)) {
      renderer.frame_reader = std::make_shared<FrameReader>(std::move(*reader));
    } else {
      auto read = read_back_target(renderer, target);
      if (!read) return failure(read.error());
      return box_reduce(*read, target.width, width, height, k);
    }
  }
  auto ticket = start_frame_read(*renderer.frame_reader, renderer, target, k);
  if (!ticket) return failure(ticket.error());
  const uint32_t sums_width = ticket->ow;
  auto sums = finish_frame_read(*renderer.frame_reader, *renderer.device, std::move(*ticket));
  if (!sums) return failure(sums.error());
  std::vector<float> out(size_t{width} * height * 4);
  const float area = static_cast<float>(k * k);
  for (uint32_t y = 0; y < height; ++y) {
    for (size_t i = 0; i < size_t{width} * 4; ++i) {
      const float sum = (*sums)[size_t{y} * sums_width * 4 + i];
      out[size_t{y} * width * 4 + i] = k == 1 ? sum : sum / area;
    }
  }
  return out;
}

}  // namespace

void DrawReport::report_note(const std::string& text) {
  if (std::find(notes.begin(), notes.end(), text) == notes.end()) notes.push_back(text);
}

void DrawReport::report_skip(const std::string& reason) {
  skipped += 1;
  report_note(reason);
}

std::pair<RenderTarget, DrawReport> render_scene_to_target(Renderer& renderer, const SceneDraw& draw, uint32_t width,
                                                           uint32_t height, ScenePlacement placement) {
  begin_scene_batch(renderer);
  RenderTarget target = take_pooled_target(renderer, std::max(width, 16u), std::max(height, 16u));
  DrawReport report;
  if (draw) draw(renderer, target, placement, report);
  end_scene_batch(renderer);
  return {std::move(target), std::move(report)};
}

uint32_t auto_supersample_factor(uint32_t width, uint32_t height, uint32_t limit) {
  const uint64_t pixels = uint64_t{std::max(width, 1u)} * std::max(height, 1u);
  const uint32_t tier = pixels < 2500001 ? 3 : (pixels < 9000001 ? 2 : 1);
  uint32_t cap = limit / std::max({width, height, 1u});
  if (cap == 0) cap = 1;
  return std::min(tier, cap);
}

std::string supersample_label(uint32_t value) {
  if (value == 0) return "Auto";
  return std::to_string(std::min(value, 4u)) + "×";
}

std::vector<float> box_reduce(std::span<const float> pixels, uint32_t source_width, uint32_t width, uint32_t height,
                              uint32_t k) {
  std::vector<float> out(size_t{width} * height * 4, 0.0f);
  const float area = static_cast<float>(k * k);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      for (size_t c = 0; c < 4; ++c) {
        float sum = 0.0f;
        for (uint32_t j = 0; j < k; ++j) {
          for (uint32_t i = 0; i < k; ++i)
            sum += pixels[((size_t{y} * k + j) * source_width + size_t{x} * k + i) * 4 + c];
        }
        out[(size_t{y} * width + x) * 4 + c] = k == 1 ? sum : sum / area;
      }
    }
  }
  return out;
}

Result<FramePixels> render_frame_to_pixels(Renderer& renderer, const SceneDraw& draw, uint32_t width, uint32_t height) {
  const uint32_t k = auto_supersample_factor(width, height, renderer.device->limits().max_texture_dimension_2d);
  const uint32_t W = width * k;
  const uint32_t H = height * k;
  renderer.render_scale = static_cast<float>(k);
  renderer.supersample = old_supersampling() ? 0 : k;
  auto [target, report] =
      render_scene_to_target(renderer, draw, std::max(W, 16u), std::max(H, 16u),
                             ScenePlacement{static_cast<float>(W), static_cast<float>(H), 0, 0, false});
  renderer.supersample = 0;
  renderer.render_scale = 1.0f;
  auto read = reduced_pixels(renderer, target, width, height, k);
  recycle_target(renderer, std::move(target));
  if (!read) return failure(read.error());
  FramePixels frame;
  frame.pixels = std::move(*read);
  frame.notes = std::move(report.notes);
  frame.drawn = report.drawn;
  frame.skipped = report.skipped;
  frame.factor = k;
  return frame;
}

}  // namespace lt::app::render
