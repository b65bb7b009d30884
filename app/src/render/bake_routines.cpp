#include "lt/app/render/bake_routines.hpp"

#include <fmt/format.h>

#include <cmath>

namespace lt::app::render {
namespace {
int64_t truncated(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}
}  // namespace

std::vector<BakeTile> read_bake_tiles(const Json& list) {
  std::vector<BakeTile> tiles;
  if (!list.is_array()) return tiles;
  for (const Json& item : list) {
    if (!item.is_array() || item.size() < 3 || !item[0].is_number() || !item[1].is_number() || !item[2].is_number()) continue;
    tiles.push_back({item[0].get<double>(), item[1].get<double>(), item[2].get<double>()});
  }
  return tiles;
}

std::vector<AtlasSegment> read_bake_segments(const Json& list) {
  std::vector<AtlasSegment> segments;
  if (!list.is_array()) return segments;
  for (const Json& item : list) {
    if (!item.is_object()) continue;
    auto from = item.find("from");
    auto tile = item.find("tile");
    if (from == item.end() || tile == item.end() || !from->is_number() || !(tile->is_number_unsigned() || (tile->is_number_integer() && tile->get<int64_t>() >= 0))) continue;
    segments.push_back({truncated(from->get<double>()), tile->get<uint64_t>()});
  }
  return segments;
}

std::vector<std::string> tile_key_labels(std::span<const BakeTile> tiles) {
  std::vector<std::string> labels;
  for (const BakeTile& t : tiles) labels.push_back(fmt::format("{:.4f}_{:.4f}_{}", t[0], t[1], truncated(t[2])));
  return labels;
}

std::vector<uint32_t> first_words_by_stride(std::span<const uint8_t> bytes, size_t stride) {
  std::vector<uint32_t> words;
  if (stride < 4) return words;
  for (size_t at = 0; at + stride <= bytes.size(); at += stride) {
    words.push_back(uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16) | (uint32_t{bytes[at + 3]} << 24));
  }
  return words;
}

std::vector<uint8_t> concat_bytes_and_words(std::optional<std::span<const uint8_t>> leading, std::span<const uint32_t> words,
                                            std::optional<std::span<const uint8_t>> trailing) {
  std::vector<uint8_t> out;
  if (leading) out.insert(out.end(), leading->begin(), leading->end());
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
  }
  if (trailing) out.insert(out.end(), trailing->begin(), trailing->end());
  return out;
}

}  // namespace lt::app::render
