#pragma once
// Font files and small built fonts for the catalogue tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "lt/app/host/resource_files.hpp"

namespace lt::app::testing {

inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The folder holding the resource fonts the build stages, found as the program finds them.
inline std::filesystem::path resource_fonts_root() {
  const auto inter = lt::app::find_resource_file("assets/fonts/Inter-Regular.ttf");
  return inter ? inter->parent_path().parent_path().parent_path() : std::filesystem::path("/no-staged-fonts");
}
inline std::filesystem::path staged_inter() { return resource_fonts_root() / "assets/fonts/Inter-Regular.ttf"; }

inline std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void put32(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<char>(v >> 24);
  b[at + 1] = static_cast<char>(v >> 16);
  b[at + 2] = static_cast<char>(v >> 8);
  b[at + 3] = static_cast<char>(v);
}
inline std::uint32_t get32(const std::string& b, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) | (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) | static_cast<unsigned char>(b[at + 3]);
}

// A two-face collection whose first face is broken and whose second is the given single font.
inline std::string collection_with_broken_first_face(const std::string& font) {
  constexpr std::uint32_t kHeader = 20;
  std::string shifted = font;
  const std::size_t tables = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
  for (std::size_t t = 0; t < tables; ++t) put32(shifted, 12 + t * 16 + 8, get32(font, 12 + t * 16 + 8) + kHeader);
  std::string ttc(kHeader, '\0');
  ttc.replace(0, 4, "ttcf");
  put32(ttc, 4, 0x00010000);
  put32(ttc, 8, 2);
  put32(ttc, 12, 0xFFFFFF00);  // face 0 points past the end
  put32(ttc, 16, kHeader);
  return ttc + shifted;
}

class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("lt-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lt::app::testing
