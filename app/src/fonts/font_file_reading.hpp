#pragma once
// Reading font files: whole-file reads, FreeType faces, name records and named instances.
#include <ft2build.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include FT_FREETYPE_H

#include "lt/app/fonts/font_catalogue.hpp"

namespace lt::app::detail {

struct FreeTypeLibrary {
  FreeTypeLibrary();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_Library library = nullptr;
};

struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// Opens one face of font bytes held by the caller for the face's lifetime; nullptr when it does not parse.
[[nodiscard]] FaceHandle open_face(const FreeTypeLibrary& lib, const std::string& bytes, std::uint32_t face_index);

// The whole file, or nullopt when it cannot be read or is beyond the size a font file may have.
[[nodiscard]] std::optional<std::string> read_font_file(const std::filesystem::path& path);

// The whole file shared with every other holder of the same path that is still alive, so that faces
// looked up again and again do not copy font files; nullptr when it cannot be read.
[[nodiscard]] std::shared_ptr<const std::string> shared_font_file(const std::filesystem::path& path);

// Faces in a file: 1, or the collection's count (bounded by what its header can hold).
[[nodiscard]] std::uint32_t font_file_face_count(const std::string& bytes);

struct NameRecord {
  std::uint16_t platform = 0;
  std::uint16_t encoding = 0;
  std::uint16_t language = 0;
  std::uint16_t name_id = 0;
  std::optional<std::string> text;  // UTF-8; nullopt when the encoding cannot be decoded
};

// The face's name records in table order.
[[nodiscard]] std::vector<NameRecord> read_name_records(FT_Face face);

struct NamedInstance {
  std::uint16_t subfamily_name_id = 0;
  std::vector<FontAxisValue> coordinates;
};

// Named instances from the file's own table directory (so collections yield none).
[[nodiscard]] std::vector<NamedInstance> read_named_instances(const std::string& bytes);

// True when the text is empty or only white space.
[[nodiscard]] bool is_blank(std::string_view text);
// Full Unicode lower case of UTF-8 text.
[[nodiscard]] std::string unicode_lower(std::string_view text);
[[nodiscard]] bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace lt::app::detail
