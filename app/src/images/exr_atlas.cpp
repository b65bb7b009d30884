#include "lt/app/images/exr_atlas.hpp"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

namespace lt::app::images {
namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_f32(std::vector<uint8_t>& out, float v) { put_u32(out, std::bit_cast<uint32_t>(v)); }

std::vector<uint8_t> box2i(uint32_t width, uint32_t height) {
  std::vector<uint8_t> v;
  put_u32(v, 0);
  put_u32(v, 0);
  put_u32(v, width - 1);
  put_u32(v, height - 1);
  return v;
}

}  // namespace

std::vector<uint8_t> encode_exr_attribute(std::string_view name, std::string_view type, std::span<const uint8_t> value) {
  std::vector<uint8_t> out(name.begin(), name.end());
  out.push_back(0);
  out.insert(out.end(), type.begin(), type.end());
  out.push_back(0);
  put_u32(out, static_cast<uint32_t>(value.size()));
  out.insert(out.end(), value.begin(), value.end());
  return out;
}

std::vector<uint8_t> exr_atlas_header(uint32_t width, uint32_t height) {
  std::vector<uint8_t> channels;
  for (char name : {'A', 'B', 'G', 'R'}) {
    channels.push_back(static_cast<uint8_t>(name));
    channels.push_back(0);
    put_u32(channels, 2);  // FLOAT
    channels.insert(channels.end(), {0, 0, 0, 0});  // pLinear, reserved
    put_u32(channels, 1);
    put_u32(channels, 1);
  }
  channels.push_back(0);
  std::vector<uint8_t> out;
  put_u32(out, 20000630);
  put_u32(out, 2);
  auto add = [&](std::string_view name, std::string_view type, const std::vector<uint8_t>& value) {
    const auto attribute = encode_exr_attribute(name, type, value);
    out.insert(out.end(), attribute.begin(), attribute.end());
  };
  std::vector<uint8_t> one_float;
  put_f32(one_float, 1.0f);
  std::vector<uint8_t> centre;
  put_f32(centre, 0.0f);
  put_f32(centre, 0.0f);
  add("channels", "chlist", channels);
  add("compression", "compression", {0});
  add("dataWindow", "box2i", box2i(width, height));
  add("displayWindow", "box2i", box2i(width, height));
  add("lineOrder", "lineOrder", {0});
  add("pixelAspectRatio", "float", one_float);
  add("screenWindowCenter", "v2f", centre);
  add("screenWindowWidth", "float", one_float);
  out.push_back(0);
  return out;
}

Result<void> write_exr_atlas(const std::filesystem::path& path, uint32_t width, uint32_t height, std::span<const float> rgb) {
  if (width == 0 || height == 0 || rgb.size() != size_t{width} * height * 3) {
    return failure("could not write " + path.string() + ": the picture does not match its size");
  }
  std::random_device random;
  const std::filesystem::path temp = path.string() + ".tmp" + std::to_string(random());
  std::ofstream file(temp, std::ios::binary | std::ios::trunc);
  if (!file) return failure("could not write " + path.string() + ": " + std::strerror(errno));
  std::vector<uint8_t> buffer = exr_atlas_header(width, height);
  const uint64_t header = buffer.size();
  const uint64_t block = 8 + 16 * uint64_t{width};
  for (uint32_t y = 0; y < height; ++y) put_u64(buffer, header + 8 * uint64_t{height} + y * block);
  auto flush = [&]() -> bool {
    file.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
    return static_cast<bool>(file);
  };
  bool ok = flush();
  for (uint32_t y = 0; ok && y < height; ++y) {
    put_u32(buffer, y);
    put_u32(buffer, 16 * width);
    for (uint32_t x = 0; x < width; ++x) put_f32(buffer, 1.0f);
    for (size_t channel : {2u, 1u, 0u}) {
      for (uint32_t x = 0; x < width; ++x) put_f32(buffer, rgb[(size_t{y} * width + x) * 3 + channel]);
    }
    if (buffer.size() >= 8192) ok = flush();
  }
  ok = ok && flush();
  file.flush();
  ok = ok && static_cast<bool>(file);
  file.close();
  if (!ok) {
    const std::string why = std::strerror(errno);
    std::filesystem::remove(temp);
    return failure(why);
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::filesystem::remove(temp);
    return failure(error.message());
  }
  return {};
}

}  // namespace lt::app::images
