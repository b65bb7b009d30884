#pragma once
// Proxy packs: one file per version of a source video holding a reduced JPEG copy of every frame, so
// the preview fetches a frame with one seek and one small decode.
//
//   0      "LTPROXY1"
//   8      frame 0 JPEG, frame 1 JPEG, ...
//   M      the manifest (compact JSON)
//   M+J    M as 64-bit little-endian (a position, not a length)
//   M+J+8  "LTPXEND1", written last
//
// A pack is named by a hash of its source's identity (canonical path, size, last-write time), written
// under a temporary name and published whole by one rename; nothing edits a pack in place.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lt/app/media/media_reader.hpp"
#include "lt/units/result.hpp"

namespace lt::app::media {

__extension__ typedef unsigned __int128 Uint128;

struct SourceIdentity {
  std::string path;  // canonical absolute path
  uint64_t bytes = 0;
  Uint128 modified_ns = 0;  // since 1970; 0 when earlier
  friend bool operator==(const SourceIdentity&, const SourceIdentity&) = default;
};

struct PcmIndex {
  uint64_t offset = 0;
  uint64_t bytes = 0;
  uint32_t rate = 0;
  uint16_t channels = 0;
};

struct Manifest {
  uint32_t version = 1;
  SourceIdentity source;
  uint32_t source_width = 0;
  uint32_t source_height = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  double fps = 0;
  uint64_t frames = 0;
  std::string colour = "rec709-display-codes";
  std::vector<uint64_t> offsets;
  std::vector<uint32_t> lengths;
  std::optional<PcmIndex> pcm;  // accepted and ignored; never written
};

inline constexpr std::string_view kProxyMagic = "LTPROXY1";
inline constexpr std::string_view kProxyEndMagic = "LTPXEND1";

// Compact JSON, members in their fixed order, `pcm` always written (null when absent).
[[nodiscard]] std::string manifest_json_text(const Manifest& manifest);
// An object (members in any order, extra members ignored, none twice) or the twelve-value array form;
// the reader's message with line and column on refusal.
[[nodiscard]] Result<Manifest> read_manifest(std::string_view text);
[[nodiscard]] std::string uint128_text(Uint128 value);

// Identity and cache place.
[[nodiscard]] Result<SourceIdentity> proxy_source_identity(const std::string& source);
[[nodiscard]] uint64_t proxy_identity_hash(const SourceIdentity& identity);
// `<base>/proxies/<16 hex digits>.ltproxy`; base: LUMATROPE_CACHE_DIR, else the per-user data folder
// with "lumatrope", else the temporary folder with "lumatrope". Creates nothing.
[[nodiscard]] Result<std::filesystem::path> proxy_cache_dir(const std::string& source);
// True when a pack was deleted, false when there was none.
[[nodiscard]] Result<bool> remove_media_proxy(const std::string& source);

// Building.
struct ProxyBuild {
  std::filesystem::path path;
  uint64_t frames = 0;
  uint64_t bytes = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};
[[nodiscard]] Result<ProxyBuild> write_media_proxy(MediaReader& reader, const std::string& source,
                                                   std::optional<uint64_t> frame_limit);
// Un-premultiplied BT.709 display codes, three bytes per whole pixel.
[[nodiscard]] std::vector<uint8_t> frame_to_display_rgb8(const VideoFrame& frame);
// A separable triangle (tent) filter resample of 8-bit RGB; the same picture when the size matches.
[[nodiscard]] std::vector<uint8_t> resample_rgb8(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height,
                                                 uint32_t to_width, uint32_t to_height);
// The stored picture size for a probed source size: within 960 x 540, never enlarged.
[[nodiscard]] std::pair<uint32_t, uint32_t> proxy_picture_size(uint32_t width, uint32_t height);

// Reading. The pack owns its open file; one caller at a time.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct ProxyPack {
  Manifest manifest;
  std::unique_ptr<std::FILE, FileCloser> file;
};
[[nodiscard]] Result<ProxyPack> open_media_proxy(const std::string& source);
[[nodiscard]] Result<Manifest> media_proxy_status(const std::string& source);
[[nodiscard]] Result<VideoFrame> read_proxy_frame(ProxyPack& pack, uint64_t index);

// Fidelity against the source.
struct FrameComparison {
  uint64_t frame = 0;
  double mean_abs_u8 = 0;
  uint8_t peak_u8 = 0;
};
[[nodiscard]] Result<std::vector<FrameComparison>> compare_proxy_frames(MediaReader& reader, const std::string& source,
                                                                        const std::vector<uint64_t>& frames);

}  // namespace lt::app::media
