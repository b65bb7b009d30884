#include "lt/app/render/media_textures.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/half_float.hpp"
#include "lt/app/render/hashing.hpp"
#include "render/pass_recipe.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {

uint32_t mip_level_count(uint32_t width, uint32_t height) {
  const uint32_t largest = std::max({width, height, 1u});
  return 32u - static_cast<uint32_t>(std::countl_zero(largest));
}

RenderTarget create_media_texture(Renderer& renderer, uint32_t width, uint32_t height) {
  using namespace gpu::texture_usage;
  const uint32_t levels = mip_level_count(width, height);
  RenderTarget target;
  target.texture = renderer.device->create_texture({"media", width, height, levels, 1, gpu::TextureFormat::Rgba16Float,
                                                    copy_src | copy_dst | texture_binding | render_attachment});
  target.view = gpu::level_view(target.texture, 0);
  if (levels > 1) target.sample_view = gpu::whole_view(target.texture);
  target.width = width;
  target.height = height;
  return target;
}

uint32_t upload_rgba_f32(Renderer& renderer, const RenderTarget& target, std::span<const float> pixels) {
  mark_target_unbounded(renderer, target);
  const size_t count = size_t{target.width} * target.height * 4;
  assert(pixels.size() == count && "wrong pixel count");
  if (pixels.size() != count) return kFnvOffsetBasis;
  settle_target(renderer, target, PixelRect{0, 0, target.width, target.height});  // every texel is written
  std::vector<uint16_t> halves = f32_to_f16_vec(pixels);
  std::vector<std::byte> bytes(halves.size() * 2);
  for (size_t i = 0; i < halves.size(); ++i) {
    bytes[2 * i] = static_cast<std::byte>(halves[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::byte>(halves[i] >> 8);
  }
  const uint32_t hash = fnv1a32(bytes);
  flush_pending_passes(renderer);
  if (!bytes.empty())
    renderer.device->write_texture(target.texture, 0, bytes, target.width * 8, target.width, target.height);
  renderer.device->submit(gpu::CommandBuffer{});
  return hash;
}

void build_mip_chain(Renderer& renderer, const RenderTarget& target) {
  const uint32_t levels = target.texture->desc().mip_levels;
  if (levels < 2) return;
  const QuadBlock block{2, 0, 0, 0, 0, -2, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "mipU");
  flush_shape_batch(renderer);
  gpu::CommandEncoder encoder = take_encoder(renderer);
  for (uint32_t level = 1; level < levels; ++level) {
    gpu::RenderPassDesc desc;
    desc.label = "mip";
    desc.colour = gpu::ColourAttachment{gpu::level_view(target.texture, level), std::nullopt, true, {0, 0, 0, 0}, true};
    desc.timestamps = timing_scope(renderer, "mip");
    gpu::RenderPassEncoder pass = encoder.begin_render_pass(std::move(desc));
    pass.set_pipeline(renderer.quad_pipeline);
    pass.set_bind_group(gpu::BindGroup{
        "mip", {{0, whole(uniforms)}, {1, gpu::level_view(target.texture, level - 1)}, {2, renderer.linear_sampler}}});
    pass.draw(6);
    pass.end();
  }
  submit_or_batch(renderer, std::move(encoder));
}

std::vector<float> rgba8_to_linear_premultiplied(std::span<const uint8_t> rgba8) {
  std::vector<float> out(rgba8.size());
  for (size_t i = 0; i + 3 < rgba8.size(); i += 4) {
    const float alpha = static_cast<float>(rgba8[i + 3]) / 255.0f;
    for (size_t c = 0; c < 3; ++c) {
      const float v = std::min(static_cast<float>(rgba8[i + c]) / 255.0f, 1.0f);
      const float linear = v < 0.081f ? v / 4.5f : std::pow((v + 0.099f) / 1.099f, 2.2222223f);
      out[i + c] = linear * alpha;
    }
    out[i + 3] = alpha;
  }
  return out;
}

namespace {

RenderTarget upload_picture(Renderer& renderer, uint32_t width, uint32_t height, std::span<const float> pixels) {
  RenderTarget texture = create_media_texture(renderer, std::max(width, 1u), std::max(height, 1u));
  upload_rgba_f32(renderer, texture, pixels);
  build_mip_chain(renderer, texture);
  return texture;
}

void show_frame(Renderer& renderer, std::unordered_map<std::string, std::string>& shown, const std::string& path,
                const std::string& key) {
  auto [it, inserted] = shown.try_emplace(path, key);
  if (!inserted && it->second != key) {
    renderer.texture_cache.erase(it->second);
    it->second = key;
  }
}

uint64_t saturating_u64(double v) {
  if (!(v > 0)) return 0;
  if (v >= 1.8e19) return UINT64_MAX;
  return static_cast<uint64_t>(v);
}

int64_t saturating_i64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

}  // namespace

const RenderTarget* picture_texture(Renderer& renderer, const std::string& path) {
  if (renderer.failed_pictures.contains(path)) return nullptr;
  if (auto found = renderer.texture_cache.find(path); found != renderer.texture_cache.end()) return &found->second;
  auto decoded = renderer.media_decoder ? renderer.media_decoder->read_picture_file(path) : failure("no decoder");
  if (!decoded || decoded->width == 0 || decoded->height == 0) {
    renderer.failed_pictures.insert(path);
    return nullptr;
  }
  const size_t pixels = size_t{decoded->width} * decoded->height;
  std::vector<float> linear;
  if (decoded->float_channels >= 3 && decoded->linear_f32.size() >= pixels * decoded->float_channels) {
    linear.resize(pixels * 4);
    const uint32_t ch = decoded->float_channels;
    for (size_t i = 0; i < pixels; ++i) {
      const float a = ch >= 4 ? decoded->linear_f32[i * ch + 3] : 1.0f;
      for (size_t c = 0; c < 3; ++c) linear[i * 4 + c] = decoded->linear_f32[i * ch + c] * a;
      linear[i * 4 + 3] = a;
    }
  } else if (decoded->rgba8.size() >= pixels * 4) {
    linear = rgba8_to_linear_premultiplied(std::span(decoded->rgba8).first(pixels * 4));
  } else {
    renderer.failed_pictures.insert(path);
    return nullptr;
  }
  RenderTarget texture = upload_picture(renderer, decoded->width, decoded->height, linear);
  auto [it, inserted] = renderer.texture_cache.insert_or_assign(path, std::move(texture));
  return &it->second;
}

size_t animation_frame_index(std::span<const uint32_t> end_ms, double seconds) {
  const double t = std::round(std::max(seconds, 0.0) * 1000.0);
  if (end_ms.empty() || end_ms.back() == 0) return 0;
  const uint64_t r = saturating_u64(t) % end_ms.back();
  for (size_t i = 0; i < end_ms.size(); ++i) {
    if (r < end_ms[i]) return i;
  }
  return 0;
}

std::optional<std::string> gif_frame_key(Renderer& renderer, const std::string& path, double seconds) {
  if (renderer.failed_gifs.contains(path)) return std::nullopt;
  auto cached = renderer.gif_cache.find(path);
  if (cached == renderer.gif_cache.end()) {
    auto decoded = renderer.media_decoder ? renderer.media_decoder->decode_animated_gif(path) : failure("no decoder");
    if (!decoded) {
      renderer.failed_gifs.insert(path);
      return std::nullopt;
    }
    cached = renderer.gif_cache.emplace(path, std::move(*decoded)).first;
  }
  const DecodedAnimation& animation = cached->second;
  const size_t index = animation_frame_index(animation.end_ms, seconds);
  std::string key = path + "#gif" + std::to_string(index);
  if (auto shown = renderer.gif_shown_key.find(path);
      shown != renderer.gif_shown_key.end() && shown->second == key && renderer.texture_cache.contains(key)) {
    return key;
  }
  if (index >= animation.frames.size()) return std::nullopt;
  const AnimationFrame& frame = animation.frames[index];
  const uint32_t w = std::max(frame.width, 1u);
  const uint32_t h = std::max(frame.height, 1u);
  std::vector<uint8_t> rgba = frame.rgba8;
  rgba.resize(size_t{w} * h * 4, 0);
  std::vector<float> linear = rgba8_to_linear_premultiplied(rgba);
  show_frame(renderer, renderer.gif_shown_key, path, key);
  renderer.texture_cache.insert_or_assign(key, upload_picture(renderer, w, h, linear));
  return key;
}

std::optional<std::string> video_frame_key(Renderer& renderer, const std::string& path, double seconds, double fps) {
  const double rate = fps > 0.1 ? fps : 30.0;
  const double t = std::isnan(seconds) ? 0.0 : std::max(seconds, 0.0);
  const int64_t frame = saturating_i64(std::round(t * rate));
  const std::string key = path + "#" + std::to_string(frame);
  MediaDecoder* decoder = renderer.media_decoder.get();
  if (!renderer.video_worker) {
    if (renderer.failed_pictures.contains(path)) return std::nullopt;
    if (auto shown = renderer.video_shown_key.find(path);
        shown != renderer.video_shown_key.end() && shown->second == key && renderer.texture_cache.contains(key)) {
      return key;
    }
    if (decoder == nullptr || !decoder->can_decode_video()) return std::nullopt;
    auto decoded = decoder->decode_video_frame(path, static_cast<double>(frame) / rate);
    if (!decoded) {
      renderer.failed_pictures.insert(path);
      return std::nullopt;
    }
    const uint32_t w = std::max(decoded->width, 1u);
    const uint32_t h = std::max(decoded->height, 1u);
    decoded->rgba.resize(size_t{w} * h * 4, 0.0f);
    show_frame(renderer, renderer.video_shown_key, path, key);
    renderer.texture_cache.insert_or_assign(key, upload_picture(renderer, w, h, decoded->rgba));
    return renderer.texture_cache.contains(key) ? std::optional(key) : std::nullopt;
  }
  std::vector<FinishedVideoFrame> finished = renderer.video_worker->drain_video_frames();
  if (!finished.empty()) renderer.picture_generation += 1;
  for (FinishedVideoFrame& done : finished) {
    const uint32_t w = std::max(done.width, 1u);
    const uint32_t h = std::max(done.height, 1u);
    if (done.failed || done.half_rgba.size() != size_t{w} * h * 8) {
      renderer.failed_pictures.insert(done.path);
      continue;
    }
    RenderTarget texture = create_media_texture(renderer, w, h);
    mark_target_unbounded(renderer, texture);
    flush_pending_passes(renderer);
    renderer.device->write_texture(texture.texture, 0, std::as_bytes(std::span(done.half_rgba)), w * 8, w, h);
    renderer.device->submit(gpu::CommandBuffer{});
    build_mip_chain(renderer, texture);
    renderer.texture_cache.insert_or_assign(done.key, std::move(texture));
    show_frame(renderer, renderer.video_shown_key, done.path, done.key);
  }
  if (renderer.failed_pictures.contains(path)) return std::nullopt;
  auto shown = renderer.video_shown_key.find(path);
  if (shown != renderer.video_shown_key.end() && shown->second == key && renderer.texture_cache.contains(key))
    return key;
  if (decoder == nullptr || !decoder->can_decode_video()) return std::nullopt;
  renderer.video_worker->request_video_frame(path, t, key);
  if (shown != renderer.video_shown_key.end() && renderer.texture_cache.contains(shown->second)) return shown->second;
  return std::nullopt;
}

void forget_failed_media(Renderer& renderer) {
  renderer.failed_pictures.clear();
  renderer.failed_gifs.clear();
  renderer.picture_generation += 1;
}

}  // namespace lt::app::render
