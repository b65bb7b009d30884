// Font file reading shared by the catalogue and the face lookups.
#include "fonts/font_file_reading.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <mutex>

#include FT_SFNT_NAMES_H
#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "lt/engine/text/utf8_text.hpp"

namespace lt::app::detail {
namespace {

// No font file we draw with comes near this; a larger file is not read.
constexpr std::uintmax_t kMaxFontFileBytes = 512u << 20;

// Mac OS Roman, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

std::uint32_t be32(const std::string& b, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) | static_cast<unsigned char>(b[at + 3]);
}
std::uint16_t be16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]));
}

std::optional<std::string> decode_utf16be(const FT_Byte* bytes, FT_UInt length) {
  if (length % 2 != 0) return std::nullopt;
  std::string out;
  for (FT_UInt i = 0; i < length; i += 2) {
    char32_t unit = static_cast<char32_t>((bytes[i] << 8) | bytes[i + 1]);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 3 >= length) return std::nullopt;
      const char32_t low = static_cast<char32_t>((bytes[i + 2] << 8) | bytes[i + 3]);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return std::nullopt;
    }
    engine::append_utf8(out, unit);
  }
  return out;
}

std::string decode_mac_roman(const FT_Byte* bytes, FT_UInt length) {
  std::string out;
  for (FT_UInt i = 0; i < length; ++i) {
    const FT_Byte b = bytes[i];
    engine::append_utf8(out, b < 0x80 ? char32_t{b} : char32_t{kMacRomanHigh[b - 0x80]});
  }
  return out;
}

std::optional<std::string> decode_name(const FT_SfntName& name) {
  const bool unicode =
      name.platform_id == 0 ||
      (name.platform_id == 3 && (name.encoding_id == 0 || name.encoding_id == 1 || name.encoding_id == 10));
  if (unicode) return decode_utf16be(name.string, name.string_len);
  if (name.platform_id == 1 && name.encoding_id == 0) return decode_mac_roman(name.string, name.string_len);
  return std::nullopt;
}

}  // namespace

FreeTypeLibrary::FreeTypeLibrary() {
  if (FT_Init_FreeType(&library) != 0) library = nullptr;
}
FreeTypeLibrary::~FreeTypeLibrary() {
  if (library != nullptr) FT_Done_FreeType(library);
}

FaceHandle open_face(const FreeTypeLibrary& lib, const std::string& bytes, std::uint32_t face_index) {
  if (lib.library == nullptr || face_index > 0x7FFFFFFF) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), static_cast<FT_Long>(face_index), &face) != 0) {
    return nullptr;
  }
  return FaceHandle(face);
}

std::optional<std::string> read_font_file(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxFontFileBytes) {
    fmt::print(stderr, "font file skipped, larger than {} MiB: {}\n", kMaxFontFileBytes >> 20, path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    fmt::print(stderr, "font file skipped, unreadable: {}\n", path.string());
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (in.gcount() != static_cast<std::streamsize>(size)) {
    fmt::print(stderr, "font file skipped, unreadable: {}\n", path.string());
    return std::nullopt;
  }
  return bytes;
}

std::uint32_t font_file_face_count(const std::string& bytes) {
  if (bytes.size() <= 11 || bytes.compare(0, 4, "ttcf") != 0) return 1;
  // A collection's header lists one 4-byte offset per face: no more faces than it can hold, and no more
  // than any real collection has, so a forged count cannot keep the scan busy for long.
  constexpr std::uint32_t kMaxCollectionFaces = 4096;
  const auto room = static_cast<std::uint32_t>(std::min<std::size_t>((bytes.size() - 12) / 4, kMaxCollectionFaces));
  return std::min(be32(bytes, 8), room);
}

std::vector<NameRecord> read_name_records(FT_Face face) {
  std::vector<NameRecord> records;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
    records.push_back({name.platform_id, name.encoding_id, name.language_id, name.name_id, decode_name(name)});
  }
  return records;
}

std::vector<NamedInstance> read_named_instances(const std::string& bytes) {
  std::vector<NamedInstance> instances;
  if (bytes.size() < 12) return instances;
  const std::size_t tables = std::min<std::size_t>(be16(bytes, 4), (bytes.size() - 12) / 16);
  for (std::size_t t = 0; t < tables; ++t) {
    const std::size_t record = 12 + t * 16;
    if (bytes.compare(record, 4, "fvar") != 0) continue;
    const std::size_t offset = be32(bytes, record + 8), length = be32(bytes, record + 12);
    if (length < 16 || offset > bytes.size() || length > bytes.size() - offset) return instances;
    const std::size_t axes_offset = be16(bytes, offset + 4), axis_count = be16(bytes, offset + 8);
    const std::size_t axis_size = be16(bytes, offset + 10), instance_count = be16(bytes, offset + 12);
    const std::size_t instance_size = be16(bytes, offset + 14);
    if (axis_count == 0 || axis_size < 20 || instance_size < 4 * axis_count + 4) return instances;
    if (axes_offset + axis_count * axis_size > length) return instances;
    std::vector<std::array<char, 4>> tags;
    for (std::size_t a = 0; a < axis_count; ++a) {
      std::array<char, 4> tag{};
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset + axes_offset + a * axis_size), 4, tag.begin());
      tags.push_back(tag);
    }
    for (std::size_t k = 0; k < instance_count; ++k) {
      const std::size_t start = axes_offset + axis_count * axis_size + k * instance_size;
      if (start + instance_size > length) break;
      const std::size_t at = offset + start;
      NamedInstance instance{be16(bytes, at), {}};
      for (std::size_t a = 0; a < axis_count; ++a) {
        const auto fixed = static_cast<std::int32_t>(be32(bytes, at + 4 + a * 4));
        instance.coordinates.push_back({tags[a], static_cast<float>(fixed / 65536.0)});
      }
      instances.push_back(std::move(instance));
    }
    return instances;
  }
  return instances;
}

bool is_blank(std::string_view text) {
  const auto chars = engine::decode_utf8(text);
  if (!chars) return false;
  return std::all_of(chars->begin(), chars->end(), [](const engine::CodePoint& c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c.value), UCHAR_WHITE_SPACE);
  });
}

std::string unicode_lower(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::shared_ptr<const std::string> shared_font_file(const std::filesystem::path& path) {
  static std::mutex lock;
  static std::map<std::filesystem::path, std::weak_ptr<const std::string>> alive;
  {
    std::lock_guard guard(lock);
    if (auto it = alive.find(path); it != alive.end()) {
      if (auto bytes = it->second.lock()) return bytes;
    }
  }
  auto read = read_font_file(path);
  if (!read) return nullptr;
  auto bytes = std::make_shared<const std::string>(std::move(*read));
  std::lock_guard guard(lock);
  std::erase_if(alive, [](const auto& entry) { return entry.second.expired(); });
  alive[path] = bytes;
  return bytes;
}

}  // namespace lt::app::detail
