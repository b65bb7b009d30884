// The codec tags the editor recognises: four-character sample entries, Matroska codec ids and a
// few others. Tags are unique, so order does not matter.
#include <array>

#include "lt/engine/media_policy/codec_policy.hpp"

namespace lt::engine {
namespace {

using D = CodecDecoding;
using K = MediaKind;

constexpr std::string_view kViaAvc = "Via LA (AVC)";
constexpr std::string_view kViaHevc = "Via LA + Access Advance";
constexpr std::string_view kApple = "Apple";
constexpr std::string_view kAvid = "Avid";
constexpr std::string_view kDolby = "Dolby";

constexpr std::array<CodecTableRow, 60> kCodecTable = {{
    {"av01", "AV1", "", false, D::Ours, K::Video},
    {"V_AV1", "AV1", "", false, D::Ours, K::Video},
    {"vp08", "VP8", "", false, D::Ours, K::Video},
    {"V_VP8", "VP8", "", false, D::Ours, K::Video},
    {"vp09", "VP9", "", false, D::Ours, K::Video},
    {"V_VP9", "VP9", "", false, D::Ours, K::Video},
    {"V_THEORA", "Theora", "", false, D::Ours, K::Video},
    {"thra", "Theora", "", false, D::Ours, K::Video},
    {"V_FFV1", "FFV1", "", false, D::Ours, K::Video},
    {"FFV1", "FFV1", "", false, D::Ours, K::Video},
    {"V_MJPEG", "Motion JPEG", "", false, D::Ours, K::Video},
    {"mjpa", "Motion JPEG", "", false, D::Ours, K::Video},
    {"MJPG", "Motion JPEG", "", false, D::Ours, K::Video},
    {"mjpg", "Motion JPEG", "", false, D::Ours, K::Video},
    {"mjpb", "Motion JPEG", "", false, D::Ours, K::Video},
    {"jpeg", "Motion JPEG", "", false, D::Ours, K::Video},
    {"DIB ", "Uncompressed (RGB)", "", false, D::Ours, K::Video},
    {"dvsd", "DV", "", false, D::Ours, K::Video},
    {"DVSD", "DV", "", false, D::Ours, K::Video},
    {"mp2v", "MPEG-2", "", false, D::Ours, K::Video},
    {"m2v1", "MPEG-2", "", false, D::Ours, K::Video},
    {"hdv1", "MPEG-2 (HDV)", "", false, D::Ours, K::Video},
    {"avc1", "H.264", kViaAvc, true, D::Platform, K::Video},
    {"avc3", "H.264", kViaAvc, true, D::Platform, K::Video},
    {"h264", "H.264", kViaAvc, true, D::Platform, K::Video},
    {"V_MPEG4/ISO/AVC", "H.264", kViaAvc, true, D::Platform, K::Video},
    {"hvc1", "H.265 / HEVC", kViaHevc, true, D::Platform, K::Video},
    {"hev1", "H.265 / HEVC", kViaHevc, true, D::Platform, K::Video},
    {"V_MPEGH/ISO/HEVC", "H.265 / HEVC", kViaHevc, true, D::Platform, K::Video},
    {"dvh1", "Dolby Vision (HEVC)", "Via LA + Dolby", true, D::Nobody, K::Video},
    {"apcn", "Apple ProRes 422", kApple, true, D::Nobody, K::Video},
    {"apch", "Apple ProRes 422 HQ", kApple, true, D::Nobody, K::Video},
    {"apcs", "Apple ProRes 422 LT", kApple, true, D::Nobody, K::Video},
    {"apco", "Apple ProRes Proxy", kApple, true, D::Nobody, K::Video},
    {"ap4h", "Apple ProRes 4444", kApple, true, D::Nobody, K::Video},
    {"ap4x", "Apple ProRes 4444 XQ", kApple, true, D::Nobody, K::Video},
    {"AVdn", "Avid DNxHD", kAvid, true, D::Nobody, K::Video},
    {"AVdh", "Avid DNxHR", kAvid, true, D::Nobody, K::Video},
    {"vc1", "VC-1", "Via LA", true, D::Nobody, K::Video},
    {"Opus", "Opus", "", false, D::Ours, K::Audio},
    {"A_OPUS", "Opus", "", false, D::Ours, K::Audio},
    {"A_VORBIS", "Vorbis", "", false, D::Ours, K::Audio},
    {"A_FLAC", "FLAC", "", false, D::Ours, K::Audio},
    {"fLaC", "FLAC", "", false, D::Ours, K::Audio},
    {"A_MPEG/L3", "MP3", "", false, D::Ours, K::Audio},
    {".mp3", "MP3", "", false, D::Ours, K::Audio},
    {"A_PCM/INT/LIT", "PCM", "", false, D::Ours, K::Audio},
    {"sowt", "PCM", "", false, D::Ours, K::Audio},
    {"twos", "PCM", "", false, D::Ours, K::Audio},
    {"lpcm", "PCM", "", false, D::Ours, K::Audio},
    {"raw", "PCM", "", false, D::Ours, K::Audio},
    {"alac", "ALAC", "", false, D::Ours, K::Audio},
    {"in24", "PCM 24-bit", "", false, D::Ours, K::Audio},
    {"in32", "PCM 32-bit", "", false, D::Ours, K::Audio},
    {"fl32", "PCM float", "", false, D::Ours, K::Audio},
    {"mp4a", "AAC", "Via LA (AAC)", true, D::Nobody, K::Audio},
    {"A_AAC", "AAC", "Via LA (AAC)", true, D::Nobody, K::Audio},
    {"ac-3", "Dolby Digital", kDolby, true, D::Nobody, K::Audio},
    {"ec-3", "Dolby Digital Plus", kDolby, true, D::Nobody, K::Audio},
    {"dtsc", "DTS", "DTS", true, D::Nobody, K::Audio},
}};

}  // namespace

std::span<const CodecTableRow> codec_table() { return kCodecTable; }

std::optional<CodecTableRow> lookup_codec_tag(std::string_view tag) {
  for (const CodecTableRow& row : kCodecTable) {
    if (row.tag == tag) return row;
  }
  return std::nullopt;
}

}  // namespace lt::engine
