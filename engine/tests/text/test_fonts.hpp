#pragma once
// Font files the text tests shape with (Debian's fonts-dejavu-core, installed by scripts/deps.sh).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/text/text_entry_points.hpp"

namespace lt::engine::testing {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::vector<std::uint8_t> read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void load_font(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t* buffer = font_input_buffer(bytes.size());
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
}

inline void load_text(std::string_view text) {
  std::uint8_t* buffer = text_input_buffer(text.size());
  if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
}

struct Shaped {
  std::int32_t result;
  std::vector<float> records;
  std::vector<std::uint32_t> clusters;
};

inline Shaped shape(std::string_view text, bool rtl = false) {
  load_text(text);
  Shaped s;
  s.result = shape_text_buffer(rtl ? 1 : 0);
  s.records.assign(text_output_ptr(), text_output_ptr() + text_output_len());
  s.clusters.assign(text_cluster_ptr(), text_cluster_ptr() + text_cluster_len());
  return s;
}

}  // namespace lt::engine::testing
