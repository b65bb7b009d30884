#pragma once
// Opening media through registered decoding backends, under the royalty-free codec policy:
// patent-encumbered codecs are refused unless the registry allows them, unrecognised codecs always.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <variant>
#include <vector>

namespace lt::engine {

// The numbering is what the policy compares: 0-11 royalty-free, 12-16 patent-encumbered,
// 17 and above unrecognised.
enum class MediaCodec : std::uint8_t {
  Png,
  Jpeg,
  Webp,
  Vp8,
  Vp9,
  Av1,
  Wav,
  Flac,
  Opus,
  Vorbis,
  Mp3,
  Alac,
  H264,
  H265,
  Aac,
  ProRes,
  Mpeg2,
  Unknown,
};

// "H264", "ProRes", ...; any code past Unknown is written "Unknown".
[[nodiscard]] std::string_view media_codec_name(MediaCodec codec);

struct MediaError {
  enum class Kind : std::uint8_t { NotFound, Unsupported, LicenceRefused, Decode, OutOfRange };
  Kind kind = Kind::NotFound;
  MediaCodec codec = MediaCodec::Unknown;  // Unsupported, LicenceRefused
  std::string why;                         // LicenceRefused
  std::uint64_t at_frame = 0;              // Decode, OutOfRange
  std::uint64_t duration = 0;              // OutOfRange

  [[nodiscard]] static MediaError not_found() { return {}; }
  [[nodiscard]] static MediaError unsupported(MediaCodec c) { return {Kind::Unsupported, c, {}, 0, 0}; }
  [[nodiscard]] static MediaError licence_refused(MediaCodec c, std::string why) {
    return {Kind::LicenceRefused, c, std::move(why), 0, 0};
  }
  [[nodiscard]] static MediaError decode(std::uint64_t at) { return {Kind::Decode, MediaCodec::Unknown, {}, at, 0}; }
  [[nodiscard]] static MediaError out_of_range(std::uint64_t at, std::uint64_t length) {
    return {Kind::OutOfRange, MediaCodec::Unknown, {}, at, length};
  }
  friend bool operator==(const MediaError&, const MediaError&) = default;
};

// The debug text form: NotFound, Unsupported { codec: Vp9 }, LicenceRefused { codec: H264, why: "…" },
// Decode { at_frame: 120 }, OutOfRange { at_frame: 300, duration: 250 }.
[[nodiscard]] std::string media_error_text(const MediaError& error);

inline constexpr std::string_view kPatentRefusal =
    "this codec is patent-encumbered and carries licensing costs that lumatrope does not yet pay. Royalty-free "
    "formats only.";
inline constexpr std::string_view kUnrecognisedRefusal =
    "this codec is not recognised, and an unrecognised codec is refused rather than assumed free.";

// What an opened decoder says of its stream; `length` 0 means a still.
struct MediaInfo {
  MediaCodec codec = MediaCodec::Unknown;
  std::uint64_t length = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t sample_rate = 0;
  std::uint16_t channels = 0;
};

[[nodiscard]] inline bool media_info_is_still(const MediaInfo& info) { return info.length == 0; }

class MediaDecoder {
 public:
  virtual ~MediaDecoder() = default;
  [[nodiscard]] virtual MediaInfo info() const = 0;
};

template <class T>
using MediaResult = tl::expected<T, MediaError>;

class MediaBackend {
 public:
  virtual ~MediaBackend() = default;
  // The extension is the text after the path's last '.', without the dot.
  [[nodiscard]] virtual bool accepts(std::string_view extension) const = 0;
  [[nodiscard]] virtual MediaResult<std::unique_ptr<MediaDecoder>> open(const std::filesystem::path& path) = 0;
};

struct MediaRegistry {
  std::vector<std::unique_ptr<MediaBackend>> backends;  // tried in registration order
  bool allow_patent_encumbered = false;
};

[[nodiscard]] MediaRegistry new_media_registry();
void register_media_backend(MediaRegistry& registry, std::unique_ptr<MediaBackend> backend);

// Opens through the first accepting backend that succeeds; a refused decoder is dropped before this
// returns. With no backend opening it: the last backend's error, or Unsupported (Unknown) when none accepted.
[[nodiscard]] MediaResult<std::unique_ptr<MediaDecoder>> open_media(MediaRegistry& registry, std::string_view path);

}  // namespace lt::engine
