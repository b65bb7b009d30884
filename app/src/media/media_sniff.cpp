#include "lt/app/media/media_sniff.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "lt/platform/file_io.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::app::media {
namespace {

using Bytes = std::string;

constexpr size_t kHeadBytes = 1024;
constexpr size_t kAviBytes = 64 * 1024;
constexpr size_t kTsBytes = 512 * 1024;
constexpr size_t kMxfBytes = 2 * 1024 * 1024;
constexpr size_t kMatroskaBytes = 32 * 1024 * 1024;
constexpr size_t kMoovBytes = 32 * 1024 * 1024;

Result<Bytes> read_at(int fd, uint64_t offset, size_t limit) {
  Bytes bytes(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::pread(fd, bytes.data() + got, limit - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(platform::system_error_text(errno));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

uint8_t byte_at(std::string_view b, size_t i) { return static_cast<uint8_t>(b[i]); }
bool has_at(std::string_view b, size_t offset, std::string_view text) {
  return b.size() >= offset + text.size() && b.substr(offset, text.size()) == text;
}
uint32_t be32(std::string_view b, size_t i) {
  return (uint32_t{byte_at(b, i)} << 24) | (uint32_t{byte_at(b, i + 1)} << 16) | (uint32_t{byte_at(b, i + 2)} << 8) |
         byte_at(b, i + 3);
}
uint64_t be64(std::string_view b, size_t i) { return (uint64_t{be32(b, i)} << 32) | be32(b, i + 4); }
uint32_t le32(std::string_view b, size_t i) {
  return byte_at(b, i) | (uint32_t{byte_at(b, i + 1)} << 8) | (uint32_t{byte_at(b, i + 2)} << 16) |
         (uint32_t{byte_at(b, i + 3)} << 24);
}
uint16_t le16(std::string_view b, size_t i) { return static_cast<uint16_t>(byte_at(b, i) | (byte_at(b, i + 1) << 8)); }

void append_once(std::vector<std::string>& list, std::string tag) {
  if (std::find(list.begin(), list.end(), tag) == list.end()) list.push_back(std::move(tag));
}

bool mpeg_audio_frame(std::string_view h) {
  if (h.size() < 2) return false;
  const uint8_t b1 = byte_at(h, 1);
  return byte_at(h, 0) == 0xFF && b1 >= 0xE0 && (b1 & 0x06) != 0 && (b1 & 0x18) != 0x08;
}

// Text of a four-byte code: invalid UTF-8 replaced, NULs then blanks trimmed from both ends.
std::string code_text(std::string_view raw) {
  std::string text;
  for (char c : raw) {
    if (static_cast<uint8_t>(c) < 0x80) {
      text.push_back(c);
    } else {
      text += "\xEF\xBF\xBD";
    }
  }
  auto trim = [&](auto pred) {
    while (!text.empty() && pred(text.front())) text.erase(text.begin());
    while (!text.empty() && pred(text.back())) text.pop_back();
  };
  trim([](char c) { return c == '\0'; });
  trim([](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
  return text;
}

std::vector<std::string> scan_avi(std::string_view b) {
  std::vector<std::string> tags;
  size_t at = 12;
  for (int steps = 0; steps < 512 && at + 8 <= b.size(); ++steps) {
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = le32(b, at + 4);
    if (id == "LIST") {
      at += 12;
      continue;
    }
    if (id == "strh" && at + 8 + 16 <= b.size()) {
      const std::string_view type = b.substr(at + 8, 4);
      if (type == "auds" || type == "vids") {
        std::string text = code_text(b.substr(at + 12, 4));
        if (!text.empty()) append_once(tags, std::move(text));
      }
    } else if (id == "strf" && size >= 20 && at + 8 + 20 <= b.size()) {
      const std::string_view code = b.substr(at + 8 + 16, 4);
      if (std::all_of(code.begin(), code.end(), [](char c) { return c >= 33 && c <= 126; })) {
        append_once(tags, std::string(code));
      }
    }
    at += 8 + uint64_t{size} + (size & 1u);
  }
  return tags;
}

std::vector<std::string> scan_mxf(std::string_view b) {
  std::vector<std::string> tags;
  static constexpr char kKey[] = {0x06, 0x0E, 0x2B, 0x34};
  for (size_t at = b.find(std::string_view(kKey, 4)); at != std::string_view::npos;
       at = b.find(std::string_view(kKey, 4), at + 1)) {
    if (at + 14 > b.size()) break;
    const bool label = byte_at(b, at + 4) == 0x04 && byte_at(b, at + 5) == 0x01 && byte_at(b, at + 6) == 0x01 &&
                       byte_at(b, at + 8) == 0x0D && byte_at(b, at + 9) == 0x01 && byte_at(b, at + 10) == 0x03 &&
                       byte_at(b, at + 11) == 0x01 && byte_at(b, at + 12) == 0x02;
    if (!label) continue;
    switch (byte_at(b, at + 13)) {
      case 0x02:
      case 0x04:
        append_once(tags, "mp2v");
        break;
      case 0x0C:
        append_once(tags, "mjp2");
        break;
      case 0x10:
        append_once(tags, "avc1");
        break;
      case 0x1C:
        append_once(tags, "apcn");
        break;
      case 0x11: {
        static constexpr char kVc3[] = {0x00, 0x00, 0x02, char(0x80)};
        const size_t frame = b.find(std::string_view(kVc3, 4));
        bool hr = false;
        if (frame != std::string_view::npos && frame + 44 <= b.size()) {
          const uint8_t version = byte_at(b, frame + 4);
          const uint32_t id = be32(b, frame + 40);
          hr = version >= 1 && version <= 3 && id >= 1270 && id <= 1274;
        }
        append_once(tags, hr ? "AVdh" : "AVdn");
        break;
      }
      default:
        break;
    }
  }
  return tags;
}

std::vector<std::string> scan_transport_stream(std::string_view b) {
  std::vector<std::string> tags;
  size_t stride = 188;
  size_t start = 0;
  if (b.size() >= 201 && byte_at(b, 4) == 0x47 && byte_at(b, 196) == 0x47) {
    stride = 192;
    start = 4;
  }
  std::optional<uint16_t> pmt_pid;
  for (size_t n = 0, at = start; n < 2048 && at + 188 <= b.size(); ++n, at += stride) {
    const std::string_view p = b.substr(at, 188);
    if (byte_at(p, 0) != 0x47 || (byte_at(p, 3) & 0x10) == 0) continue;
    size_t payload = 4;
    if ((byte_at(p, 3) & 0x20) != 0) payload += 1 + byte_at(p, 4);
    if ((byte_at(p, 1) & 0x40) != 0) {
      if (payload > 182) {
        payload += 1;
      } else {
        payload += byte_at(p, payload) + 1u;
      }
    }
    if (payload > 175) continue;
    const uint16_t pid = static_cast<uint16_t>(((byte_at(p, 1) & 0x1F) << 8) | byte_at(p, 2));
    if (!pmt_pid) {
      if (pid == 0 && byte_at(p, payload) == 0x00 && payload + 12 <= 188) {
        pmt_pid = static_cast<uint16_t>(((byte_at(p, payload + 10) & 0x1F) << 8) | byte_at(p, payload + 11));
      }
      continue;
    }
    if (pid != *pmt_pid || byte_at(p, payload) != 0x02 || payload + 12 > 188) continue;
    const size_t section_length = ((byte_at(p, payload + 1) & 0x0F) << 8) | byte_at(p, payload + 2);
    const size_t end = std::min<size_t>(payload + 3 + section_length, 188);
    const size_t info_length = ((byte_at(p, payload + 10) & 0x0F) << 8) | byte_at(p, payload + 11);
    const size_t before = tags.size();
    for (size_t e = payload + 12 + info_length; e + 5 <= end;) {
      switch (byte_at(p, e)) {
        case 0x01:
        case 0x02:
          append_once(tags, "mp2v");
          break;
        case 0x03:
        case 0x04:
          append_once(tags, ".mp3");
          break;
        case 0x0F:
        case 0x11:
          append_once(tags, "mp4a");
          break;
        case 0x1B:
          append_once(tags, "avc1");
          break;
        case 0x24:
          append_once(tags, "hvc1");
          break;
        case 0x81:
          append_once(tags, "ac-3");
          break;
        case 0x87:
          append_once(tags, "ec-3");
          break;
        default:
          break;
      }
      e += 5 + (((byte_at(p, e + 3) & 0x0F) << 8) | byte_at(p, e + 4));
    }
    if (tags.size() > before) break;
  }
  return tags;
}

// Box size and header length at `at` inside `b`; `rest` is what remains of the enclosing range.
struct BoxHead {
  uint64_t size = 0;
  size_t header = 8;
  bool ok = false;
};
BoxHead box_head(std::string_view b, size_t at, uint64_t rest) {
  BoxHead h;
  const uint32_t size32 = be32(b, at);
  if (size32 == 1) {
    if (at + 16 > b.size()) return h;
    h.size = be64(b, at + 8);
    h.header = 16;
  } else {
    h.size = size32 == 0 ? rest : size32;
  }
  h.ok = h.size >= h.header;
  return h;
}

void walk_boxes(std::string_view range, int& budget, std::vector<std::string>& tags) {
  static constexpr std::array<std::string_view, 8> kContainers = {"moov", "trak", "mdia", "minf",
                                                                  "stbl", "udta", "moof", "traf"};
  size_t at = 0;
  while (at + 8 <= range.size() && budget > 0) {
    --budget;
    const BoxHead h = box_head(range, at, range.size() - at);
    if (!h.ok || h.size < 8 || h.size > range.size() - at) return;
    const std::string_view type = range.substr(at + 4, 4);
    const std::string_view body = range.substr(at + h.header, h.size - h.header);
    if (std::find(kContainers.begin(), kContainers.end(), type) != kContainers.end()) {
      walk_boxes(body, budget, tags);
    } else if (type == "stsd") {
      size_t entry = 8;
      while (entry + 8 <= body.size() && budget > 0) {
        --budget;
        const uint32_t size = be32(body, entry);
        std::string format(body.substr(entry + 4, 4));
        if (platform::is_valid_utf8(format)) {
          while (!format.empty() && format.back() == '\0') format.pop_back();
          if (!format.empty()) tags.push_back(format);
        }
        if (size < 8) break;
        entry += size;
      }
    }
    if (budget <= 0) return;
    at += h.size;
  }
}

Result<std::vector<std::string>> scan_mp4(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failure(platform::system_error_text(errno));
  const uint64_t file_size = static_cast<uint64_t>(st.st_size);
  std::vector<std::string> tags;
  uint64_t at = 0;
  for (int boxes = 0; boxes < 64 && file_size >= 8 && at <= file_size - 8; ++boxes) {
    auto head = read_at(fd, at, 16);
    if (!head) return failure(head.error());
    if (head->size() < 8) break;
    const BoxHead h = box_head(*head, 0, file_size - at);
    if (!h.ok) break;
    if (std::string_view(*head).substr(4, 4) == "moov") {
      auto moov = read_at(fd, at, static_cast<size_t>(std::min<uint64_t>(h.size, kMoovBytes)));
      if (!moov) return failure(moov.error());
      int budget = 4096 - 1;  // the moov box itself is the first step
      if (moov->size() > h.header) walk_boxes(std::string_view(*moov).substr(h.header), budget, tags);
      break;
    }
    if (h.size > file_size - at) break;
    at += h.size;
  }
  return tags;
}

std::vector<std::string> scan_matroska(std::string_view b) {
  struct Hit {
    size_t at;
    std::string_view tag;
  };
  std::vector<Hit> hits;
  for (const auto& row : engine::codec_table()) {
    if (!row.tag.starts_with("V_") && !row.tag.starts_with("A_")) continue;
    for (size_t at = b.find(row.tag); at != std::string_view::npos; at = b.find(row.tag, at + 1)) {
      hits.push_back({at, row.tag});
      if (hits.size() > 33) break;
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });
  std::vector<std::string> tags;
  for (const Hit& hit : hits) append_once(tags, std::string(hit.tag));
  return tags;
}

}  // namespace

std::optional<std::string> container_kind_of(std::string_view h) {
  const size_t n = std::min(h.size(), kHeadBytes);
  h = h.substr(0, n);
  if (n >= 8 && has_at(h, 0, "\x89PNG\r\n\x1A\n")) return "png";
  if (n < 3) {
    if (n == 2 && h == "BM") return "bmp";
    return std::nullopt;
  }
  if (has_at(h, 0, "\xFF\xD8\xFF")) return "jpeg";
  if (n >= 6 && (has_at(h, 0, "GIF87a") || has_at(h, 0, "GIF89a"))) return "gif";
  if (has_at(h, 0, "BM")) return "bmp";
  if (n == 3) {
    if (h == "ID3" || mpeg_audio_frame(h)) return "mp3";
    return std::nullopt;
  }
  if (n >= 12 && has_at(h, 0, "RIFF") && has_at(h, 8, "WEBP")) return "webp";
  if (n >= 12 && has_at(h, 0, "RIFF") && has_at(h, 8, "WAVE")) return "wav";
  if (n >= 12 && has_at(h, 0, "FORM") && (has_at(h, 8, "AIFF") || has_at(h, 8, "AIFC"))) return "aiff";
  if (has_at(h, 0, "fLaC")) return "flac";
  if (has_at(h, 0, "OggS")) return "ogg";
  if (has_at(h, 0, "ID3") || mpeg_audio_frame(h)) return "mp3";
  if (has_at(h, 0, std::string_view("\0\0\x01\xBA", 4)) || has_at(h, 0, std::string_view("\0\0\x01\xB3", 4))) {
    return "mpeg2";
  }
  if (has_at(h, 0, "\x76\x2F\x31\x01")) return "exr";
  if (n >= 8 && has_at(h, 4, "ftyp")) {
    if (n < 12) return "mp4";
    const std::string_view brand = h.substr(8, 4);
    for (std::string_view b : {"mif1", "msf1", "heic", "heix", "hevc", "hevx"}) {
      if (brand == b) return "heic";
    }
    if (brand == "avif" || brand == "avis") return "avif";
    return "mp4";
  }
  if (has_at(h, 0, std::string_view("II*\0", 4)) || has_at(h, 0, std::string_view("MM\0*", 4))) return "tiff";
  if (has_at(h, 0, "\x1A\x45\xDF\xA3")) return "matroska";
  if (n >= 12 && has_at(h, 0, "RIFF") && has_at(h, 8, "AVI ")) return "avi";
  auto sync_at = [&](std::initializer_list<size_t> offsets) {
    return std::all_of(offsets.begin(), offsets.end(), [&](size_t o) { return o < n && byte_at(h, o) == 0x47; });
  };
  if (n >= 565 && sync_at({0, 188, 376, 564})) return "mpegts";
  if (n >= 581 && sync_at({4, 196, 388, 580})) return "mpegts";
  if (has_at(h, 0, "SDPX") || has_at(h, 0, "XPDS")) return "dpx";
  if (n >= 14 && has_at(h, 0, "\x06\x0E\x2B\x34\x02\x05\x01\x01\x0D\x01\x02\x01\x01\x02")) return "mxf";
  if (n == 4) {
    if (h == "<svg") return "svg";
    return std::nullopt;
  }
  if (has_at(h, 0, "<?xml") || has_at(h, 0, "<svg")) return "svg";
  if (n >= 18 && byte_at(h, 1) <= 1) {
    const uint8_t type = byte_at(h, 2);
    const bool known = type <= 3 || (type >= 9 && type <= 11);
    if (known && le16(h, 12) != 0 && le16(h, 14) != 0) return "tga";
  }
  return std::nullopt;
}

Result<MediaSniff> sniff_media_file(const std::filesystem::path& path) {
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return failure(platform::system_error_text(errno));
  auto head = read_at(fd.get(), 0, kHeadBytes);
  if (!head) return failure(head.error());
  MediaSniff sniff;
  sniff.container = container_kind_of(*head);
  if (!sniff.container) return sniff;
  const std::string& kind = *sniff.container;
  auto scan_buffer = [&](size_t limit, auto scan) -> Result<void> {
    auto bytes = read_at(fd.get(), 0, limit);
    if (!bytes) return failure(bytes.error());
    sniff.codecs = scan(std::string_view(*bytes));
    return {};
  };
  Result<void> scanned;
  if (kind == "avi") {
    scanned = scan_buffer(kAviBytes, scan_avi);
  } else if (kind == "mxf") {
    scanned = scan_buffer(kMxfBytes, scan_mxf);
  } else if (kind == "mpegts") {
    scanned = scan_buffer(kTsBytes, scan_transport_stream);
  } else if (kind == "matroska") {
    scanned = scan_buffer(kMatroskaBytes, scan_matroska);
  } else if (kind == "mp4") {
    auto tags = scan_mp4(fd.get());
    if (!tags) return failure(tags.error());
    sniff.codecs = std::move(*tags);
  }
  if (!scanned) return failure(scanned.error());
  return sniff;
}

std::optional<std::string> primary_codec_tag(const std::vector<std::string>& codecs) {
  for (const std::string& tag : codecs) {
    if (!engine::is_non_media_track(tag)) return tag;
  }
  return std::nullopt;
}

std::string path_text(const std::filesystem::path& path) {
  std::string text = path.string();
  if (platform::is_valid_utf8(text)) return text;
  std::string fixed;
  for (char c : text) {
    if (static_cast<uint8_t>(c) < 0x80) {
      fixed.push_back(c);
    } else {
      fixed += "\xEF\xBF\xBD";
    }
  }
  return fixed;
}

engine::CodecDecision classify_media_file(const std::filesystem::path& path) {
  const std::string text = path_text(path);
  auto sniff = sniff_media_file(path);
  if (!sniff) {
    engine::CodecDecision d;
    d.codec = "unreadable";
    d.refusal = "could not read the file: " + sniff.error();
    d.detail = "io: " + sniff.error();
    d.patented = 2;
    d.decoding = engine::CodecDecoding::Nobody;
    d.kind = engine::media_kind_from_name(text);
    return d;
  }
  const auto tag = primary_codec_tag(sniff->codecs);
  std::optional<std::string_view> container;
  if (sniff->container) container = *sniff->container;
  return engine::decide_media_codec(text, tag ? std::optional<std::string_view>(*tag) : std::nullopt, container);
}

}  // namespace lt::app::media
