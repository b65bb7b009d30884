#pragma once
// Questions asked of the font catalogue: which face to load for a family and style, whether a face
// has glyphs for a text, and which face will really draw a text (with a fixed fallback chain).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/app/fonts/font_catalogue.hpp"

namespace lt::app {

using FontFamilies = std::map<std::string, std::vector<FontFace>>;

// Immutable font file bytes; shared so that resolved faces do not copy whole font files.
using FontBytes = std::shared_ptr<const std::string>;

// A face with the complete bytes of its file.
struct LoadedFontFace {
  FontFace face;
  FontBytes data;
};

// A face chosen to draw a particular text.
struct ResolvedFontFace {
  FontBytes data;
  std::string family;
  std::string style;
  std::string file_name;  // last path component; empty when the path has none
  std::vector<std::pair<std::uint32_t, float>> axis_values;  // tags read big-endian ("wght" = 0x77676874)
  std::uint32_t face_index = 0;
  bool style_matched = false;  // the requested family itself, in the requested style (ASCII case ignored)
};

struct FontReportRow {
  std::string id;
  std::string family;
  std::string style;
  std::string resolved_family;  // empty when no face can draw the text
  bool style_matched = false;
  std::string recorded_family;
  bool differs = false;  // recorded and resolved both non-empty and not byte-equal
  friend bool operator==(const FontReportRow&, const FontReportRow&) = default;
};

// Families tried, in order, when the requested one cannot draw a text.
inline constexpr std::string_view kFallbackFamilies[] = {
    "Segoe UI",  "Tahoma",           "Arial",           "Times New Roman", "Nirmala UI",
    "Segoe UI Historic", "Microsoft YaHei", "Malgun Gothic", "Yu Gothic", "Noto Sans"};

// The family (exact key, else the first whose key or a face's English family matches ignoring ASCII
// case), then the face of that style, else "Regular", else the first; nullopt when the family starts
// with ".", is unknown, or its file cannot be read.
[[nodiscard]] std::optional<LoadedFontFace> load_font_face(const FontFamilies& families, std::string_view family,
                                                           std::string_view style);

// Whether the face parses and every non-white-space character of the text has a glyph in one of its
// Unicode character maps.
[[nodiscard]] bool face_covers_text(const std::string& data, std::uint32_t face_index, std::string_view text);

// The requested face when it covers the text; else the first fallback family that does; else the
// first face of the whole catalogue that does. An empty style means "Regular".
[[nodiscard]] std::optional<ResolvedFontFace> resolve_text_face(const FontFamilies& families, std::string_view family,
                                                                std::string_view style, std::string_view text);
[[nodiscard]] std::optional<std::pair<std::string, bool>> resolve_text_family(const FontFamilies& families,
                                                                              std::string_view family,
                                                                              std::string_view style,
                                                                              std::string_view text);
[[nodiscard]] FontReportRow font_report_row(const FontFamilies& families, std::string id, std::string family,
                                            std::string style, std::string_view text, std::string recorded_family);

// The loaded face as one to draw with (its own family and style, so style_matched).
[[nodiscard]] ResolvedFontFace resolved_face_of(const LoadedFontFace& loaded);
// A resolved face made from bytes the caller already holds (the test font, a UI font).
[[nodiscard]] ResolvedFontFace resolved_face_from_bytes(std::string bytes);

}  // namespace lt::app
