#pragma once
// What a media file is, from its bytes alone: the container kind word and, for containers that carry
// several codecs, the codec tags inside in the order the codec policy expects them. Reads only, with
// every read and walk bounded; runs on the caller's thread and keeps no state.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lt/engine/media_policy/codec_policy.hpp"
#include "lt/units/result.hpp"

namespace lt::app::media {

struct MediaSniff {
  std::optional<std::string> container;  // "png", "mp4", "matroska" ...; none when nothing matched
  std::vector<std::string> codecs;       // empty for containers without a codec scan
};

// The system's error text when the file cannot be opened or a read, seek or size query fails; a short
// file is never an error.
[[nodiscard]] Result<MediaSniff> sniff_media_file(const std::filesystem::path& path);
// The container kind of the first bytes of a file (at most 1024 are looked at).
[[nodiscard]] std::optional<std::string> container_kind_of(std::string_view head);
// The first tag that is not a timecode, text, metadata ... track.
[[nodiscard]] std::optional<std::string> primary_codec_tag(const std::vector<std::string>& codecs);

// The import verdict on a file: sniffed, then judged by the codec policy on its first audiovisual
// codec. Never fails: an unreadable file is a refusing verdict labelled "unreadable".
[[nodiscard]] engine::CodecDecision classify_media_file(const std::filesystem::path& path);

// The path as text, invalid sequences replaced.
[[nodiscard]] std::string path_text(const std::filesystem::path& path);

}  // namespace lt::app::media
