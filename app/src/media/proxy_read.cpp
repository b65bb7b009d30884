// Opening a proxy pack proves it complete and made from the source as it is now; frames come back in
// the form the decoders give (linear, alpha 1).
#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>

#include "lt/app/images/jpeg.hpp"
#include "lt/app/media/proxy_pack.hpp"
#include "lt/platform/system_error.hpp"
#include "platform_video.hpp"

namespace lt::app::media {
namespace {

std::string io_error() { return platform::system_error_text(errno); }

bool read_exact(std::FILE* file, void* data, size_t size) { return std::fread(data, 1, size, file) == size; }

uint64_t le64(const uint8_t* b) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
  return v;
}

}  // namespace

Result<ProxyPack> open_media_proxy(const std::string& source) {
  auto path = proxy_cache_dir(source);
  if (!path) return failure(path.error());
  ProxyPack pack;
  pack.file.reset(std::fopen(path->c_str(), "rb"));
  if (!pack.file) return failure(fmt::format("no proxy for {}: {}", source, io_error()));
  std::FILE* f = pack.file.get();
  struct stat st {};
  if (::fstat(::fileno(f), &st) != 0) return failure(io_error());
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size < 24) return failure("proxy is truncated");
  char magic[8];
  if (!read_exact(f, magic, 8)) return failure(io_error());
  if (std::string_view(magic, 8) != kProxyMagic) return failure("not a Lumatrope proxy");
  uint8_t closing[16];
  if (std::fseek(f, static_cast<long>(size - 16), SEEK_SET) != 0 || !read_exact(f, closing, 16)) {
    return failure(io_error());
  }
  if (std::string_view(reinterpret_cast<const char*>(closing + 8), 8) != kProxyEndMagic) {
    return failure("proxy is incomplete");
  }
  const uint64_t m = le64(closing);
  if (m < 8 || m > size - 16) return failure("proxy index is outside the pack");
  // An index is a few bytes per frame; a region past this bound is not read into memory.
  constexpr uint64_t kMaxIndexBytes = 256ull * 1024 * 1024;
  if (size - 16 - m > kMaxIndexBytes) return failure("proxy index is invalid: the index is larger than 256 MiB");
  std::string text(size - 16 - m, '\0');
  if (std::fseek(f, static_cast<long>(m), SEEK_SET) != 0 || !read_exact(f, text.data(), text.size())) {
    return failure(io_error());
  }
  auto manifest = read_manifest(text);
  if (!manifest) return failure("proxy index is invalid: " + manifest.error());
  auto identity = proxy_source_identity(source);
  if (!identity) return failure(identity.error());
  if (manifest->source.bytes != identity->bytes || manifest->source.modified_ns != identity->modified_ns ||
      manifest->source.path != identity->path) {
    return failure("proxy is stale");
  }
  if (manifest->frames != manifest->offsets.size() || manifest->frames != manifest->lengths.size()) {
    return failure("proxy index counts disagree");
  }
  pack.manifest = std::move(*manifest);
  return pack;
}

Result<Manifest> media_proxy_status(const std::string& source) {
  auto pack = open_media_proxy(source);
  if (!pack) return failure(pack.error());
  return std::move(pack->manifest);
}

Result<VideoFrame> read_proxy_frame(ProxyPack& pack, uint64_t index) {
  const Manifest& m = pack.manifest;
  if (index >= m.offsets.size() || index >= m.lengths.size()) return failure("proxy has no frame at that time");
  std::FILE* f = pack.file.get();
  if (std::fseek(f, static_cast<long>(m.offsets[index]), SEEK_SET) != 0) return failure(io_error());
  // A stored length past the file's end is refused before any memory is reserved for it.
  struct stat st {};
  if (::fstat(::fileno(f), &st) != 0) return failure(io_error());
  if (m.offsets[index] + m.lengths[index] > static_cast<uint64_t>(st.st_size)) {
    return failure("proxy frame is incomplete: the frame runs past the end of the pack");
  }
  std::vector<uint8_t> bytes(m.lengths[index]);
  if (!read_exact(f, bytes.data(), bytes.size())) {
    return failure("proxy frame is incomplete: " +
                   (std::ferror(f) ? io_error() : std::string("unexpected end of file")));
  }
  auto picture = images::decode_jpeg_rgb(bytes);
  if (!picture) return failure("proxy frame does not decode: " + picture.error());
  const auto& table = display_to_linear_table();
  VideoFrame frame;
  frame.width = picture->width;
  frame.height = picture->height;
  frame.pixels.resize(size_t{frame.width} * frame.height * 4);
  for (size_t i = 0, j = 0; j + 3 <= picture->rgb.size(); i += 4, j += 3) {
    frame.pixels[i] = table[picture->rgb[j]];
    frame.pixels[i + 1] = table[picture->rgb[j + 1]];
    frame.pixels[i + 2] = table[picture->rgb[j + 2]];
    frame.pixels[i + 3] = 1.0f;
  }
  return frame;
}

Result<std::vector<FrameComparison>> compare_proxy_frames(MediaReader& reader, const std::string& source,
                                                          const std::vector<uint64_t>& frames) {
  auto pack = open_media_proxy(source);
  if (!pack) return failure(pack.error());
  const Manifest& m = pack->manifest;
  std::vector<FrameComparison> rows;
  for (uint64_t k : frames) {
    if (k >= m.frames) return failure(fmt::format("proxy has no frame {}", k));
    auto decoded = decode_video_routed(reader, source, static_cast<double>(k) / m.fps);
    if (!decoded) return failure(decoded.error());
    std::vector<uint8_t> s = frame_to_display_rgb8(*decoded);
    const uint64_t needed = uint64_t{decoded->width} * decoded->height;
    if (needed > UINT64_MAX / 3 || needed * 3 > s.size()) return failure("decoded frame has the wrong byte count");
    if (decoded->width != m.width || decoded->height != m.height) {
      s = resample_rgb8(s, decoded->width, decoded->height, m.width, m.height);
    }
    auto stored = read_proxy_frame(*pack, k);
    if (!stored) return failure(stored.error());
    const std::vector<uint8_t> p = frame_to_display_rgb8(*stored);
    uint64_t sum = 0;
    uint8_t peak = 0;
    for (size_t j = 0; j < std::min(s.size(), p.size()); ++j) {
      const auto d = static_cast<uint8_t>(std::abs(int{s[j]} - int{p[j]}));
      sum += d;
      peak = std::max(peak, d);
    }
    rows.push_back({k, static_cast<double>(sum) / static_cast<double>(std::max<size_t>(p.size(), 1)), peak});
  }
  return rows;
}

}  // namespace lt::app::media
