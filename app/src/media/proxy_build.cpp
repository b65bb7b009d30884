// Building a proxy pack: every frame of the source decoded at its time, turned into BT.709 display
// codes, reduced to fit 960 x 540, JPEG-encoded at quality 88 and appended to a temporary file that is
// published under the pack's name by one rename.
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/app/images/jpeg.hpp"
#include "lt/app/media/proxy_pack.hpp"
#include "lt/platform/system_error.hpp"
#include "media_numbers.hpp"

namespace lt::app::media {
namespace {

constexpr uint32_t kMaxWidth = 960;
constexpr uint32_t kMaxHeight = 540;
constexpr int kJpegQuality = 88;

uint8_t display_code(float linear) {
  const float v = std::clamp(linear, 0.0f, 1.0f);
  const float e = v < 0.018f ? 4.5f * v : 1.099f * std::pow(v, 0.45f) - 0.099f;
  return static_cast<uint8_t>(std::clamp(std::round(e * 255.0f), 0.0f, 255.0f));
}

uint32_t rounded_side(double value) {
  const double r = std::round(value);
  return std::max<uint32_t>(1, static_cast<uint32_t>(std::clamp(r, 0.0, 4294967295.0)));
}

// One separable pass of the tent filter along rows (`along_x`) or columns, on float samples.
std::vector<float> tent_pass(const std::vector<float>& in, uint32_t w, uint32_t h, uint32_t out_len, bool along_x) {
  const uint32_t in_len = along_x ? w : h;
  const uint32_t lines = along_x ? h : w;
  const double ratio = static_cast<double>(in_len) / out_len;
  const double scale = std::max(ratio, 1.0);
  const double support = scale;
  std::vector<float> out(size_t{out_len} * lines * 3);
  std::vector<std::pair<int64_t, double>> taps;
  for (uint32_t o = 0; o < out_len; ++o) {
    const double centre = (o + 0.5) * ratio;
    const auto first = static_cast<int64_t>(std::max(0.0, std::floor(centre - support)));
    const auto last = static_cast<int64_t>(std::min<double>(in_len, std::ceil(centre + support)));
    taps.clear();
    double total = 0;
    for (int64_t i = first; i < last; ++i) {
      const double weight = std::max(0.0, 1.0 - std::abs((i + 0.5 - centre) / scale));
      if (weight > 0) taps.emplace_back(i, weight), total += weight;
    }
    if (taps.empty())
      taps.emplace_back(std::clamp<int64_t>(static_cast<int64_t>(centre), 0, in_len - 1), 1.0), total = 1;
    for (uint32_t line = 0; line < lines; ++line) {
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (const auto& [i, weight] : taps) {
          const size_t at = along_x ? (size_t{line} * w + static_cast<size_t>(i)) : (static_cast<size_t>(i) * w + line);
          sum += in[at * 3 + static_cast<size_t>(c)] * weight;
        }
        const size_t to = along_x ? (size_t{line} * out_len + o) : (size_t{o} * w + line);
        out[to * 3 + static_cast<size_t>(c)] = static_cast<float>(sum / total);
      }
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> frame_to_display_rgb8(const VideoFrame& frame) {
  std::vector<uint8_t> out;
  out.reserve(frame.pixels.size() / 4 * 3);
  for (size_t i = 0; i + 4 <= frame.pixels.size(); i += 4) {
    const float a = std::clamp(frame.pixels[i + 3], 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) {
      const float v = a > 0.000001f ? frame.pixels[i + static_cast<size_t>(c)] / a : 0.0f;
      out.push_back(display_code(v));
    }
  }
  return out;
}

std::vector<uint8_t> resample_rgb8(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height, uint32_t to_width,
                                   uint32_t to_height) {
  if (width == to_width && height == to_height) return rgb;
  std::vector<float> samples(rgb.begin(), rgb.begin() + static_cast<ptrdiff_t>(size_t{width} * height * 3));
  samples = tent_pass(samples, width, height, to_width, true);
  samples = tent_pass(samples, to_width, height, to_height, false);
  std::vector<uint8_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<uint8_t>(std::clamp(std::round(samples[i]), 0.0f, 255.0f));
  return out;
}

std::pair<uint32_t, uint32_t> proxy_picture_size(uint32_t w, uint32_t h) {
  if (w <= kMaxWidth && h <= kMaxHeight) return {std::max(w, 1u), std::max(h, 1u)};
  const double t =
      std::min(static_cast<double>(kMaxWidth) / std::max(w, 1u), static_cast<double>(kMaxHeight) / std::max(h, 1u));
  return {rounded_side(w * t), rounded_side(h * t)};
}

Result<ProxyBuild> write_media_proxy(MediaReader& reader, const std::string& source,
                                     std::optional<uint64_t> frame_limit) {
  auto identity = proxy_source_identity(source);
  if (!identity) return failure(identity.error());
  auto info = probe_video_routed(reader, source);
  if (!info) return failure(info.error());
  const double rate = info->fps > 0.1 ? info->fps : 25.0;
  uint64_t n = saturating_u64(std::ceil(std::max(info->duration, 0.0) * rate));
  if (frame_limit) n = std::min(std::max<uint64_t>(n, 1), *frame_limit);
  const auto [width, height] = proxy_picture_size(info->width, info->height);
  auto pack_path = proxy_cache_dir(source);
  if (!pack_path) return failure(pack_path.error());
  if (!pack_path->has_parent_path()) return failure("proxy cache has no parent");
  std::error_code error;
  std::filesystem::create_directories(pack_path->parent_path(), error);
  if (error) return failure("could not create proxy cache: " + error.message());
  std::filesystem::path temporary = *pack_path;
  temporary.replace_extension(fmt::format("ltproxy.tmp.{}", ::getpid()));
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
  if (!file)
    return failure(fmt::format("could not create {}: {}", temporary.string(), platform::system_error_text(errno)));
  // From here every failure closes and deletes the temporary file.
  auto abandon = [&](std::string why) -> Result<ProxyBuild> {
    file.reset();
    std::filesystem::remove(temporary, error);
    return failure(std::move(why));
  };
  auto write = [&](const void* data, size_t size) {
    return size == 0 || std::fwrite(data, 1, size, file.get()) == size;
  };
  auto io_error = [&] { return platform::system_error_text(errno); };
  if (!write(kProxyMagic.data(), kProxyMagic.size())) return abandon(io_error());
  Manifest manifest;
  manifest.offsets.reserve(static_cast<size_t>(std::min<uint64_t>(n, 1u << 20)));
  manifest.lengths.reserve(manifest.offsets.capacity());
  for (uint64_t i = 0; i < n; ++i) {
    auto frame = decode_video_routed(reader, source, static_cast<double>(i) / rate);
    if (!frame) return abandon(frame.error());
    std::vector<uint8_t> rgb = frame_to_display_rgb8(*frame);
    const uint64_t needed = uint64_t{frame->width} * frame->height;
    if (needed > std::numeric_limits<uint64_t>::max() / 3 || needed * 3 > rgb.size()) {
      return abandon("decoded frame has the wrong byte count");
    }
    if (frame->width != width || frame->height != height) {
      rgb = resample_rgb8(rgb, frame->width, frame->height, width, height);
    }
    auto jpeg = images::encode_jpeg_rgb(rgb, width, height, kJpegQuality);
    if (!jpeg) return abandon(fmt::format("could not encode proxy frame {}: {}", i, jpeg.error()));
    const long position = std::ftell(file.get());
    if (position < 0) return abandon(io_error());
    manifest.offsets.push_back(static_cast<uint64_t>(position));
    manifest.lengths.push_back(static_cast<uint32_t>(jpeg->size()));
    if (!write(jpeg->data(), jpeg->size())) return abandon(io_error());
  }
  manifest.version = 1;
  manifest.source = *identity;
  manifest.source_width = info->width;
  manifest.source_height = info->height;
  manifest.width = width;
  manifest.height = height;
  manifest.fps = rate;
  manifest.frames = manifest.offsets.size();
  const long position = std::ftell(file.get());
  if (position < 0) return abandon(io_error());
  const std::string text = manifest_json_text(manifest);
  uint8_t closing[16];
  for (int b = 0; b < 8; ++b) closing[b] = static_cast<uint8_t>(static_cast<uint64_t>(position) >> (8 * b));
  std::copy(kProxyEndMagic.begin(), kProxyEndMagic.end(), closing + 8);
  if (!write(text.data(), text.size()) || !write(closing, sizeof closing)) return abandon(io_error());
  if (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0) return abandon(io_error());
  file.reset();
  if (std::filesystem::exists(*pack_path, error) && !std::filesystem::remove(*pack_path, error)) {
    return abandon(error.message());
  }
  std::filesystem::rename(temporary, *pack_path, error);
  if (error) return abandon(fmt::format("could not publish {}: {}", pack_path->string(), error.message()));
  ProxyBuild built;
  built.path = *pack_path;
  built.frames = manifest.frames;
  built.bytes = std::filesystem::file_size(*pack_path, error);
  if (error) built.bytes = 0;
  built.width = width;
  built.height = height;
  return built;
}

}  // namespace lt::app::media
