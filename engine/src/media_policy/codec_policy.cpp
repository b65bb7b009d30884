#include "lt/engine/media_policy/codec_policy.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace lt::engine {
namespace {

constexpr std::string_view kRefused = "media unsupported";

struct FormatName {
  std::string_view format;
  std::string_view display;
};

constexpr std::array<FormatName, 11> kStillFormats = {{{"png", "PNG"},
                                                       {"jpeg", "JPEG"},
                                                       {"gif", "GIF"},
                                                       {"bmp", "BMP"},
                                                       {"webp", "WebP"},
                                                       {"avif", "AVIF"},
                                                       {"svg", "SVG"},
                                                       {"tiff", "TIFF"},
                                                       {"exr", "OpenEXR"},
                                                       {"dpx", "DPX"},
                                                       {"tga", "TGA"}}};

// Sound files and plain MPEG-2 streams: royalty-free whatever the tag says.
constexpr std::array<FormatName, 6> kSoundFormats = {{{"flac", "FLAC"},
                                                      {"wav", "PCM (WAV)"},
                                                      {"aiff", "PCM (AIFF)"},
                                                      {"mp3", "MP3"},
                                                      {"ogg", "Ogg (Vorbis / Opus / Theora)"},
                                                      {"mpeg2", "MPEG-2"}}};

constexpr std::array<std::string_view, 13> kVideoExtensions = {"mp4", "mov", "mxf", "avi",  "mkv",  "m4v", "ogv",
                                                               "mpg", "m2v", "mts", "webm", "mpeg", "m2ts"};
constexpr std::array<std::string_view, 11> kAudioExtensions = {"mp3", "wav",  "aac",  "m4a",  "ogg", "oga",
                                                               "aif", "flac", "opus", "aiff", "wave"};
constexpr std::array<std::string_view, 15> kImageExtensions = {
    "png", "jpg", "tif", "exr", "tga", "bmp", "dpx", "gif", "svg", "jpeg", "tiff", "webp", "avif", "heic", "heif"};
constexpr std::array<std::string_view, 11> kNonMediaTags = {"tmcd", "mebx", "text", "sbtl", "subp", "chap",
                                                            "gpmd", "meta", "url ", "alis", "clcp"};

template <std::size_t N>
const FormatName* find_format(const std::array<FormatName, N>& table, std::string_view format) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const FormatName& f) { return f.format == format; });
  return it == table.end() ? nullptr : &*it;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& table, std::string_view text) {
  return std::find(table.begin(), table.end(), text) != table.end();
}

CodecDecision accepted(std::string_view codec, MediaKind kind) {
  CodecDecision d;
  d.codec = std::string(codec);
  d.accepted = true;
  d.patented = 0;
  d.decoding = CodecDecoding::Ours;
  d.kind = kind;
  return d;
}

}  // namespace

MediaKind media_kind_from_name(std::string_view file_name) {
  const auto dot = file_name.rfind('.');
  std::string extension(dot == std::string_view::npos ? file_name : file_name.substr(dot + 1));
  // ASCII case only: other letters are compared as they are.
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (extension.empty()) return MediaKind::Unrecognised;
  if (listed(kVideoExtensions, extension)) return MediaKind::Video;
  if (listed(kAudioExtensions, extension)) return MediaKind::Audio;
  if (listed(kImageExtensions, extension)) return MediaKind::Image;
  return MediaKind::Unrecognised;
}

bool is_non_media_track(std::string_view tag) { return tag.size() == 4 && listed(kNonMediaTags, tag); }

CodecDecision decide_media_codec(std::string_view file_name, std::optional<std::string_view> codec_tag,
                                 std::optional<std::string_view> format) {
  const MediaKind by_name = media_kind_from_name(file_name);
  if (format) {
    if (const FormatName* still = find_format(kStillFormats, *format)) {
      CodecDecision d = accepted(still->display, MediaKind::Image);
      d.vector = still->format == "svg";
      return d;
    }
    if (*format == "heic") {
      CodecDecision d;
      d.codec = "HEIC / HEIF";
      d.refusal = kRefused;
      d.detail = "HEVC-coded still: the platform decodes this, not us";
      d.patented = 1;
      d.decoding = CodecDecoding::Platform;
      d.kind = MediaKind::Image;
      return d;
    }
    if (const FormatName* sound = find_format(kSoundFormats, *format)) return accepted(sound->display, by_name);
  }
  if (codec_tag) {
    if (const auto row = lookup_codec_tag(*codec_tag)) {
      CodecDecision d;
      d.codec = std::string(row->name);
      d.patented = row->patented ? 1 : 0;
      d.decoding = row->decoding;
      d.kind = row->kind == MediaKind::Audio ? MediaKind::Audio : by_name;
      if (row->patented && row->decoding != CodecDecoding::Platform) {
        d.refusal = kRefused;
        d.detail = std::string(row->name) + " is patented";
        if (!row->pool.empty()) d.detail += " (licensed through " + std::string(row->pool) + ")";
        d.detail += " \u2014 see " + std::string(kMediaCompatibilityUrl);
      } else {
        d.accepted = true;
      }
      return d;
    }
  }
  CodecDecision d;
  d.codec = codec_tag ? std::string(*codec_tag) : std::string("unknown");
  d.refusal = kRefused;
  d.detail = "could not identify what is inside this file";
  if (codec_tag) d.detail += " (" + std::string(*codec_tag) + ")";
  d.patented = 2;
  d.decoding = CodecDecoding::Nobody;
  d.kind = by_name;
  return d;
}

}  // namespace lt::engine
