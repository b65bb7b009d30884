#pragma once
// The import policy: royalty-free formats are accepted; a patented codec only when the platform
// decodes it (H.264, H.265 / HEVC); HEVC stills and anything unrecognised are refused. Pure tables
// and one decision per file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lt::engine {

enum class MediaKind : std::uint8_t { Video = 0, Audio = 1, Image = 2, Unrecognised = 255 };

// Who decodes a codec.
enum class CodecDecoding : std::uint8_t { Ours = 0, Platform = 1, Nobody = 2 };

struct CodecTableRow {
  std::string_view tag;
  std::string_view name;
  std::string_view pool;  // empty for royalty-free codecs
  bool patented = false;
  CodecDecoding decoding = CodecDecoding::Ours;
  MediaKind kind = MediaKind::Video;
};

struct CodecDecision {
  std::string codec;
  std::string refusal;  // "media unsupported" when refused
  std::string detail;
  bool accepted = false;
  bool vector = false;        // an SVG drawing
  std::uint8_t patented = 0;  // 0 no, 1 yes, 2 undetermined
  CodecDecoding decoding = CodecDecoding::Nobody;
  MediaKind kind = MediaKind::Unrecognised;
};

// Where a patent refusal sends the user.
inline constexpr std::string_view kMediaCompatibilityUrl = "https://lumatrope.app/learn/compatibility/";

[[nodiscard]] MediaKind media_kind_from_name(std::string_view file_name);
// Timecode, subtitle, metadata and similar tracks (exactly four bytes, case-sensitive).
[[nodiscard]] bool is_non_media_track(std::string_view tag);
[[nodiscard]] std::optional<CodecTableRow> lookup_codec_tag(std::string_view tag);
// Every row, in table order (the Matroska scan searches the "V_" and "A_" tags in this order).
[[nodiscard]] std::span<const CodecTableRow> codec_table();
// `format` is the sniffer's lower-case name of what the bytes are ("png", "flac", "heic" ...).
[[nodiscard]] CodecDecision decide_media_codec(std::string_view file_name, std::optional<std::string_view> codec_tag,
                                               std::optional<std::string_view> format);

}  // namespace lt::engine
