#pragma once
// A text laid out into one triangle mesh in pixels: lines broken (and wrapped to a box), each line
// shaped and placed by alignment and line advance, underline and strike-out bars added, and the
// whole centred on its ink box. Callers decide position, box and vertical alignment.
//
// Runs on the calling thread through that thread's shaping buffers; layouts on different threads do
// not interfere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/app/fonts/font_lookup.hpp"
#include "lt/app/text/text_geometry.hpp"

namespace lt::app {

struct TextLayoutInput {
  float font_size = 0;
  bool rtl = false;
  float tracking = 0;
  bool wrap = false;
  float box_width = 0;  // wrapping happens only above 0
  float line_advance = 0;
  OutlineStyle outline;
  float tolerance = 0.25f;
  bool underline = false;
  bool strikeout = false;
  std::int8_t alignment = 0;  // -1 left, 0 centre, 1 right
  bool per_glyph = false;
};

struct LayoutGlyph {
  MeshRange fill;
  MeshRange outline;
  std::uint64_t char_index = 0;  // the character holding the glyph's first byte, in the whole text
  float line_offset = 0;         // the line's vertical offset before centring
};

struct TextLayout {
  Mesh fill;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> lines;  // fill index range per drawn line
  std::optional<Mesh> outline;
  float centring_shift = 0;  // the y added to every vertex
  std::vector<LayoutGlyph> glyphs;
  std::size_t line_count = 0;  // every broken line, empty ones included
};

// Split at line feeds (the piece after the last one counts, even empty); with wrap and a positive box
// width, pieces break at spaces where they can and inside a word where they must.
[[nodiscard]] std::vector<std::string> break_text_lines(const ResolvedFontFace& face, std::string_view text,
                                                        float font_size, bool rtl, float tracking, bool wrap,
                                                        float box_width);
// None when nothing at all could be shaped (an empty or blank text among others).
[[nodiscard]] std::optional<TextLayout> shape_text_layout(const ResolvedFontFace& face, std::string_view text,
                                                          const TextLayoutInput& input);

}  // namespace lt::app
