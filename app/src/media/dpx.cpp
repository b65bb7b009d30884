#include "lt/app/media/dpx.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace lt::app::media {
namespace {

constexpr uint32_t kHeaderBytes = 2048;

struct Reader {
  std::span<const uint8_t> bytes;
  bool little = false;
  [[nodiscard]] uint16_t u16(size_t at) const {
    const uint16_t a = bytes[at];
    const uint16_t b = bytes[at + 1];
    return little ? static_cast<uint16_t>(a | (b << 8)) : static_cast<uint16_t>((a << 8) | b);
  }
  [[nodiscard]] uint32_t u32(size_t at) const {
    return little ? (uint32_t{u16(at + 2)} << 16) | u16(at) : (uint32_t{u16(at)} << 16) | u16(at + 2);
  }
};

void put_be32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  out[at] = static_cast<uint8_t>(value >> 24);
  out[at + 1] = static_cast<uint8_t>(value >> 16);
  out[at + 2] = static_cast<uint8_t>(value >> 8);
  out[at + 3] = static_cast<uint8_t>(value);
}
void put_be16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value >> 8);
  out[at + 1] = static_cast<uint8_t>(value);
}

uint16_t widen(uint32_t v, unsigned bits) {
  return static_cast<uint16_t>((v << (16 - bits)) | ((v << (16 - bits)) >> bits));
}

constexpr std::string_view kCutShort = "the DPX's picture is cut short";

}  // namespace

bool has_dpx_magic(std::span<const uint8_t> b) {
  return b.size() >= 4 && ((b[0] == 'S' && b[1] == 'D' && b[2] == 'P' && b[3] == 'X') ||
                           (b[0] == 'X' && b[1] == 'P' && b[2] == 'D' && b[3] == 'S'));
}

Result<std::vector<uint8_t>> write_dpx_rgb10(uint32_t width, uint32_t height, std::span<const uint16_t> rgb) {
  const uint64_t n = uint64_t{width} * height;
  if (n > std::numeric_limits<uint64_t>::max() / 3 || n > std::numeric_limits<size_t>::max() / 4) {
    return failure("the DPX is too large");
  }
  if (rgb.size() != 3 * n) return failure("the DPX RGB buffer does not fit its size");
  if (kHeaderBytes + 4 * n > std::numeric_limits<uint32_t>::max())
    return failure("the DPX exceeds its 32-bit file size");
  const auto total = static_cast<uint32_t>(kHeaderBytes + 4 * n);
  std::vector<uint8_t> out(total, 0);
  out[0] = 'S', out[1] = 'D', out[2] = 'P', out[3] = 'X';
  put_be32(out, 4, kHeaderBytes);
  out[8] = 'V', out[9] = '2', out[10] = '.', out[11] = '0';
  put_be32(out, 16, total);
  put_be32(out, 24, 1664);
  put_be32(out, 28, 384);
  put_be16(out, 768, 0);
  put_be16(out, 770, 1);
  put_be32(out, 772, width);
  put_be32(out, 776, height);
  put_be32(out, 792, 1023);
  out[800] = 50;
  out[801] = 1;
  out[802] = 2;
  out[803] = 10;
  put_be16(out, 804, 1);
  put_be32(out, 808, kHeaderBytes);
  for (uint64_t i = 0; i < n; ++i) {
    const uint32_t r = std::min<uint32_t>(rgb[i * 3], 1023);
    const uint32_t g = std::min<uint32_t>(rgb[i * 3 + 1], 1023);
    const uint32_t b = std::min<uint32_t>(rgb[i * 3 + 2], 1023);
    put_be32(out, kHeaderBytes + i * 4, (r << 22) | (g << 12) | (b << 2));
  }
  return out;
}

Result<DpxHeader> read_dpx_header(std::span<const uint8_t> bytes) {
  if (!has_dpx_magic(bytes)) return failure("not a DPX file");
  if (bytes.size() < 812) return failure("the DPX header is cut short");
  const Reader r{bytes, bytes[0] == 'X'};
  if (r.u16(770) == 0) return failure("the DPX says it holds no image");
  if (r.u16(806) != 0) return failure("run-length DPX is not read");
  DpxHeader h;
  h.little_endian = r.little;
  h.orientation = r.u16(768);
  h.width = r.u32(772);
  h.height = r.u32(776);
  h.descriptor = bytes[800];
  h.bit_depth = bytes[803];
  h.packing = r.u16(804);
  const uint32_t element_offset = r.u32(808);
  h.data_offset = element_offset == 0 || element_offset == 0xFFFFFFFFu ? r.u32(4) : element_offset;
  if (h.width < 1 || h.width > 32768 || h.height < 1 || h.height > 32768) {
    return failure(fmt::format("the DPX's size makes no sense ({}x{})", h.width, h.height));
  }
  if (h.bit_depth != 8 && h.bit_depth != 10 && h.bit_depth != 12 && h.bit_depth != 16) {
    return failure(fmt::format("{}-bit DPX is not read", h.bit_depth));
  }
  if (h.packing > 2) return failure(fmt::format("DPX packing {} is not one the format defines", h.packing));
  if (h.descriptor != 6 && h.descriptor != 50 && h.descriptor != 51 && h.descriptor != 52) {
    return failure(fmt::format("DPX descriptor {} is not read (RGB, RGBA, ABGR and luma are)", h.descriptor));
  }
  return h;
}

Result<Rgba16Picture> decode_dpx(std::span<const uint8_t> bytes) {
  auto header = read_dpx_header(bytes);
  if (!header) return failure(header.error());
  const DpxHeader& h = *header;
  const size_t c = h.descriptor == 6 ? 1 : h.descriptor == 50 ? 3 : 4;
  const size_t m = c * h.width * h.height;
  if (h.data_offset > bytes.size()) return failure("the DPX's picture starts past its end");
  const Reader r{bytes, h.little_endian};
  const size_t base = h.data_offset;
  const size_t available = bytes.size() - base;
  const unsigned d = h.bit_depth;
  std::vector<uint16_t> samples;
  samples.reserve(m);
  if (d == 8) {
    if (available < m) return failure(std::string(kCutShort));
    for (size_t i = 0; i < m; ++i) samples.push_back(widen(bytes[base + i], 8));
  } else if (d == 16) {
    if (available / 2 < m) return failure(std::string(kCutShort));
    for (size_t i = 0; i < m; ++i) samples.push_back(r.u16(base + i * 2));
  } else if (h.packing == 0) {
    const size_t row_words = (c * h.width * d + 31) / 32;
    if (available / 4 < row_words * h.height) return failure(std::string(kCutShort));
    for (size_t y = 0; y < h.height; ++y) {
      const size_t row = base + y * row_words * 4;
      for (size_t s = 0; s < c * h.width; ++s) {
        const size_t bit = s * d;
        const size_t word = bit / 32;
        const unsigned shift = static_cast<unsigned>(bit % 32);
        uint64_t pair = uint64_t{r.u32(row + word * 4)} << 32;
        if (shift + d > 32) pair |= r.u32(row + (word + 1) * 4);
        const auto v = static_cast<uint32_t>((pair >> (64 - shift - d)) & ((1u << d) - 1));
        samples.push_back(widen(v, d));
      }
    }
  } else if (d == 12) {
    if (available / 2 < m) return failure(std::string(kCutShort));
    for (size_t i = 0; i < m; ++i) {
      const uint16_t w = r.u16(base + i * 2);
      samples.push_back(widen(h.packing == 1 ? (w >> 4) & 0xFFF : w & 0xFFF, 12));
    }
  } else {
    const size_t words = (m + 2) / 3;
    if (available / 4 < words) return failure(std::string(kCutShort));
    const unsigned first = h.packing == 1 ? 22 : 20;
    for (size_t i = 0; i < m; ++i) {
      const uint32_t w = r.u32(base + (i / 3) * 4);
      samples.push_back(widen((w >> (first - 10 * (i % 3))) & 0x3FF, 10));
    }
  }
  Rgba16Picture picture;
  picture.width = h.width;
  picture.height = h.height;
  picture.samples.assign(size_t{h.width} * h.height * 4, 0);
  for (size_t i = 0; i < size_t{h.width} * h.height; ++i) {
    const uint16_t* s = samples.data() + i * c;
    uint16_t px[4];
    switch (h.descriptor) {
      case 6:
        px[0] = px[1] = px[2] = s[0], px[3] = 65535;
        break;
      case 50:
        px[0] = s[0], px[1] = s[1], px[2] = s[2], px[3] = 65535;
        break;
      case 51:
        px[0] = s[0], px[1] = s[1], px[2] = s[2], px[3] = s[3];
        break;
      default:
        px[0] = s[3], px[1] = s[2], px[2] = s[1], px[3] = s[0];
        break;
    }
    size_t x = i % h.width;
    size_t y = i / h.width;
    if (h.orientation & 1u) x = h.width - 1 - x;
    if (h.orientation & 2u) y = h.height - 1 - y;
    std::copy(px, px + 4, picture.samples.begin() + static_cast<ptrdiff_t>((y * h.width + x) * 4));
  }
  if (picture.samples.size() != size_t{h.width} * h.height * 4)
    return failure("the DPX's picture does not fit its size");
  return picture;
}

}  // namespace lt::app::media
