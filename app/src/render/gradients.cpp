// Gradient-filled shapes and the 256-texel ramp they sample.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "lt/app/render/draw.hpp"
#include "render/pass_recipe.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {
namespace {

uint8_t to_byte(double scaled) {
  const double rounded = std::round(scaled);  // halves away from zero
  return static_cast<uint8_t>(std::clamp(rounded, 0.0, 255.0));
}

float srgb_encode(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }

}  // namespace

std::array<uint8_t, 1024> build_ramp_bytes(std::span<const GradientStop> stops) {
  assert(stops.size() >= 2 && "a ramp needs at least two stops");
  std::array<uint8_t, 1024> bytes{};
  if (stops.size() < 2) return bytes;
  size_t n = 0;
  for (size_t i = 0; i < 256; ++i) {
    const double t = static_cast<double>(i) / 255.0;
    while (n < stops.size() - 2 && t > stops[n + 1].offset) ++n;
    const GradientStop& a = stops[n];
    const GradientStop& b = stops[n + 1];
    double u = 0;
    if (b.offset - a.offset > 1e-9) {
      u = std::clamp((t - a.offset) / (b.offset - a.offset), 0.0, 1.0);
    } else {
      u = t < a.offset ? 0.0 : 1.0;
    }
    const std::array<double, 3> from{a.r, a.g, a.b};
    const std::array<double, 3> to{b.r, b.g, b.b};
    for (size_t c = 0; c < 3; ++c) {
      const double v = from[c] + (to[c] - from[c]) * u;
      const float clamped = std::clamp(static_cast<float>(v), 0.0f, 1.0f);
      bytes[i * 4 + c] = to_byte(static_cast<double>(srgb_encode(clamped) * 255.0f));
    }
    bytes[i * 4 + 3] = to_byte((a.a + (b.a - a.a) * u) * 255.0);
  }
  return bytes;
}

GradientRamp create_gradient_ramp_texture(Renderer& renderer, std::span<const GradientStop> stops) {
  const std::array<uint8_t, 1024> bytes = build_ramp_bytes(stops);
  GradientRamp ramp;
  ramp.texture = renderer.device->create_texture({"shape gradient ramp", 256, 1, 1, 1, gpu::TextureFormat::Rgba8UnormSrgb,
                                                  gpu::texture_usage::copy_dst | gpu::texture_usage::texture_binding});
  renderer.device->write_texture(ramp.texture, 0, std::as_bytes(std::span(bytes)), 1024, 256, 1);
  ramp.view = gpu::whole_view(ramp.texture);
  return ramp;
}

std::array<float, 4> corrected_linear_geometry(const std::array<float, 4>& g, const std::array<float, 4>& box) {
  std::array<float, 4> out = g;
  const float sx = box[2] - box[0];
  const float sy = box[3] - box[1];
  if (std::fabs(sx) > 1e-6f && std::fabs(sy) > 1e-6f) {
    const float hx = g[2] - g[0];
    const float hy = g[3] - g[1];
    const float dd = (sx * hx) * (sx * hx) + (sy * hy) * (sy * hy);
    if (dd > 1e-12f) {
      const float fx = sx * sx * hx / dd;
      const float fy = sy * sy * hy / dd;
      const float ff = fx * fx + fy * fy;
      if (ff > 1e-24f) {
        out[2] = g[0] + fx / ff;
        out[3] = g[1] + fy / ff;
      }
    }
  }
  return out;
}

void draw_gradient_shapes(Renderer& renderer, const RenderTarget& target, std::span<const float> vertices,
                          std::span<const uint32_t> indices, const Affine& m, const std::array<float, 4>& box,
                          const std::array<float, 4>& geometry, bool radial, float opacity, const gpu::TextureView& ramp) {
  grow_target_bounds(renderer, target, vertices, m);
  if (vertices.empty() || indices.empty()) return;
  gpu::Buffer verts = upload_values(renderer, vertices, gpu::buffer_usage::vertex, "verts");
  gpu::Buffer idx = upload_values(renderer, indices, gpu::buffer_usage::index, "idx");
  const std::array<float, 4> geom = radial ? geometry : corrected_linear_geometry(geometry, box);
  const GradientBlock grad{geom[0], geom[1], geom[2], geom[3], radial ? 1.0f : 0.0f, opacity, 0, 0};
  const GradientShapeBlock shape{static_cast<float>(target.width), static_cast<float>(target.height), 0, 0,
                                    box[0], box[1], box[2], box[3], m[0], m[1], m[2], m[3], m[4], m[5], 0, 0};
  gpu::Buffer grad_buffer = upload_buffer(renderer, block_bytes(grad), gpu::buffer_usage::uniform, "gradU");
  gpu::Buffer shape_buffer = upload_buffer(renderer, block_bytes(shape), gpu::buffer_usage::uniform, "shapeU");
  gpu::BindGroup group{"gradient", {{0, whole(grad_buffer)}, {1, ramp}, {2, renderer.linear_sampler}, {3, whole(shape_buffer)}}};
  const auto count = static_cast<uint32_t>(indices.size());
  record_pass(renderer, {"gradient", "gradient", target.view, false, {}}, [&](gpu::RenderPassEncoder& pass) {
    pass.set_pipeline(renderer.gradient_pipeline);
    pass.set_bind_group(std::move(group));
    pass.set_vertex_buffer(verts);
    pass.set_index_buffer(idx);
    pass.draw_indexed(count);
  });
}

}  // namespace lt::app::render
