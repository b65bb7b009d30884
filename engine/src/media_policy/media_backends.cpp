// The media open gate: backends by extension, then the royalty-free codec policy.
#include "lt/engine/media_policy/media_backends.hpp"

#include <fmt/format.h>

#include <array>

#include "lt/units/text_helpers.hpp"

namespace lt::engine {
namespace {

constexpr std::array<std::string_view, 18> kCodecNames = {"Png",  "Jpeg", "Webp", "Vp8",    "Vp9",   "Av1",
                                                          "Wav",  "Flac", "Opus", "Vorbis", "Mp3",   "Alac",
                                                          "H264", "H265", "Aac",  "ProRes", "Mpeg2", "Unknown"};
static_assert(kCodecNames.size() == static_cast<std::size_t>(MediaCodec::Unknown) + 1);

constexpr std::uint8_t kFirstEncumbered = static_cast<std::uint8_t>(MediaCodec::H264);
constexpr std::uint8_t kFirstUnrecognised = static_cast<std::uint8_t>(MediaCodec::Unknown);

std::string_view extension_of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

}  // namespace

std::string_view media_codec_name(MediaCodec codec) {
  const auto code = static_cast<std::size_t>(codec);
  return code < kCodecNames.size() ? kCodecNames[code] : kCodecNames.back();
}

std::string media_error_text(const MediaError& e) {
  switch (e.kind) {
    case MediaError::Kind::NotFound:
      return "NotFound";
    case MediaError::Kind::Unsupported:
      return fmt::format("Unsupported {{ codec: {} }}", media_codec_name(e.codec));
    case MediaError::Kind::LicenceRefused:
      return fmt::format("LicenceRefused {{ codec: {}, why: {} }}", media_codec_name(e.codec),
                         units::quoted_text(e.why));
    case MediaError::Kind::Decode:
      return fmt::format("Decode {{ at_frame: {} }}", e.at_frame);
    case MediaError::Kind::OutOfRange:
      return fmt::format("OutOfRange {{ at_frame: {}, duration: {} }}", e.at_frame, e.duration);
  }
  return "NotFound";
}

MediaRegistry new_media_registry() { return MediaRegistry{}; }

void register_media_backend(MediaRegistry& registry, std::unique_ptr<MediaBackend> backend) {
  if (backend) registry.backends.push_back(std::move(backend));
}

MediaResult<std::unique_ptr<MediaDecoder>> open_media(MediaRegistry& registry, std::string_view path) {
  const std::string_view extension = extension_of(path);
  // With no backend for the file's kind, nothing is known of its codec: never call it WAV.
  MediaError remembered = MediaError::unsupported(MediaCodec::Unknown);
  for (const auto& backend : registry.backends) {
    if (!backend->accepts(extension)) continue;
    auto opened = backend->open(std::filesystem::path(std::string(path)));
    if (!opened) {
      if (opened.error().kind == MediaError::Kind::LicenceRefused) return opened;
      remembered = std::move(opened.error());
      continue;
    }
    const MediaCodec codec = (*opened)->info().codec;
    const auto code = static_cast<std::uint8_t>(codec);
    // MPEG-2's patents have run out: it opens like the royalty-free codecs, as the import policy accepts it.
    if (code < kFirstEncumbered || codec == MediaCodec::Mpeg2) return opened;
    if (code < kFirstUnrecognised) {
      if (registry.allow_patent_encumbered) return opened;
      return tl::unexpected(MediaError::licence_refused(codec, std::string(kPatentRefusal)));
    }
    return tl::unexpected(MediaError::licence_refused(codec, std::string(kUnrecognisedRefusal)));
  }
  return tl::unexpected(std::move(remembered));
}

}  // namespace lt::engine
