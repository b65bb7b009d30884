#pragma once
// Small routines of the displacement bake and the frame reader.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/app/render/displace_bake.hpp"
#include "lt/units/json.hpp"

namespace lt::app::render {

using BakeTile = std::array<double, 3>;

[[nodiscard]] std::vector<BakeTile> read_bake_tiles(const Json& list);
[[nodiscard]] std::vector<AtlasSegment> read_bake_segments(const Json& list);
// One record per (tile index, record index) pair; a tile index past the end takes the last tile.
template <class Record>
struct JoinedRecord {
  BakeTile tile;
  Record record;
};
template <class Record>
[[nodiscard]] std::vector<JoinedRecord<Record>> join_segment_records(std::span<const std::pair<size_t, size_t>> pairs,
                                                                     std::span<const BakeTile> tiles, std::span<const Record> records) {
  std::vector<JoinedRecord<Record>> out;
  if (tiles.empty()) return out;
  for (const auto& [i, j] : pairs) out.push_back({tiles[std::min(i, tiles.size() - 1)], records[j]});
  return out;
}
[[nodiscard]] std::vector<std::string> tile_key_labels(std::span<const BakeTile> tiles);
// Whole chunks of stride bytes (stride at least 4), the first four bytes of each as a little-endian word.
[[nodiscard]] std::vector<uint32_t> first_words_by_stride(std::span<const uint8_t> bytes, size_t stride);
[[nodiscard]] std::vector<uint8_t> concat_bytes_and_words(std::optional<std::span<const uint8_t>> leading,
                                                          std::span<const uint32_t> words,
                                                          std::optional<std::span<const uint8_t>> trailing);

// One accumulated stagger total per part index: `total_at(index)` evaluates the stagger timing with
// the arguments every part shares and gives its total (steps of negative length left out by it).
template <class TotalAt>
[[nodiscard]] std::vector<double> stagger_totals(std::span<const size_t> indices, TotalAt&& total_at) {
  std::vector<double> totals;
  totals.reserve(indices.size());
  for (size_t index : indices) totals.push_back(static_cast<double>(total_at(index)));
  return totals;
}

}  // namespace lt::app::render
