#include "lt/app/images/image_header_size.hpp"

#include <fstream>
#include <string>

namespace lt::app::images {
namespace {

constexpr size_t kHeadLimit = 1 << 20;

uint32_t be16(std::string_view b, size_t at) {
  return (static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t be32(std::string_view b, size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }
uint32_t le16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t le32(std::string_view b, size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

std::optional<std::pair<uint32_t, uint32_t>> jpeg_size(std::string_view b) {
  size_t at = 2;
  while (at + 9 < b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
    const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return std::pair{be16(b, at + 7), be16(b, at + 5)};
    at += 2 + be16(b, at + 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<uint32_t, uint32_t>> image_header_size(std::string_view b) {
  if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && b.substr(12, 4) == "IHDR") {
    return std::pair{be32(b, 16), be32(b, 20)};
  }
  if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8) return jpeg_size(b);
  if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
    return std::pair{le16(b, 6), le16(b, 8)};
  if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    const int32_t height = static_cast<int32_t>(le32(b, 22));
    return std::pair{le32(b, 18), static_cast<uint32_t>(height < 0 ? -static_cast<int64_t>(height) : height)};
  }
  if (b.size() >= 30 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") {
    const std::string_view chunk = b.substr(12, 4);
    if (chunk == "VP8 ") return std::pair{le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF};
    if (chunk == "VP8L" && b.size() >= 25) {
      const uint32_t bits = le32(b, 21);
      return std::pair{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
    }
    if (chunk == "VP8X") {
      const auto le24 = [&](size_t at) { return le16(b, at) | (static_cast<uint8_t>(b[at + 2]) << 16); };
      return std::pair{le24(24) + 1, le24(27) + 1};
    }
  }
  if (b.size() >= 812 && (b.substr(0, 4) == "SDPX" || b.substr(0, 4) == "XPDS")) {
    const bool big = b.substr(0, 4) == "SDPX";
    const auto read = [&](size_t at) { return big ? be32(b, at) : le32(b, at); };
    return std::pair{read(772), read(776)};
  }
  return std::nullopt;
}

std::optional<std::pair<uint32_t, uint32_t>> read_image_header_size(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string head(kHeadLimit, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(file.gcount()));
  return image_header_size(head);
}

}  // namespace lt::app::images
