#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lt::app::media {

// The bytes of a file whose first bytes say it is a picture (at most `limit` of them); none for anything
// else, so a video is never read whole, and none past 512 MiB.
[[nodiscard]] std::optional<std::string> read_picture_file(const std::filesystem::path& path,
                                                           uint64_t limit = UINT64_MAX);

}  // namespace lt::app::media
