#pragma once
// Text shaping and glyph outlines on the calling thread's buffers.
//
// Fill the font bytes (a whole OpenType/TrueType file or collection; face 0 is shaped and outlined
// unless set_font_face_index chooses another face of a collection)
// and the UTF-8 text bytes, optionally set variation coordinates and the advance scale, then shape.
// Glyph records are four floats in font units, in display order (left to right):
//   glyph id, x offset * advance scale, y offset (up is positive), x advance * advance scale.
// Each glyph also gets its cluster: the byte offset in the whole text of the cluster it came from.
// The glyph records feed the text outline tessellators (geometry/tessellation_entry_points.hpp).
// Replacing the font bytes in place requires calling font_input_buffer again first.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lt/engine/geometry/vector_path.hpp"

namespace lt::engine {

inline constexpr std::size_t kGlyphRecordFloats = 4;

[[nodiscard]] std::uint8_t* font_input_buffer(std::uint64_t n);
[[nodiscard]] std::uint8_t* text_input_buffer(std::uint64_t n);

// Replaces the variation coordinates with (tags[i], values[i]); a null address empties them and
// pairs with a non-finite value are left out. Tags are four ASCII letters, first in the high byte.
void set_font_variations(const std::uint32_t* tags, const float* values, std::uint64_t n);
// The face of a collection to shape and outline; font_input_buffer sets it back to 0.
void set_font_face_index(std::uint32_t face_index);
// Raised by every change of the font bytes' size, the face index or the variation coordinates on this
// thread: a caller that remembers which face it loaded can tell when someone else has replaced it.
[[nodiscard]] std::uint64_t font_state_generation();
// x when it is finite and above 0, else 1. Scales x offsets and x advances of later shaping.
void set_advance_scale(float x);

// Shapes the text buffer; base direction right-to-left when rtl != 0. Each directional run is shaped
// script by script, so a word shapes the same beside words of other scripts. Gives the number of glyph
// records, or -1 (outputs kept) for invalid UTF-8 or a font that does not parse.
[[nodiscard]] std::int32_t shape_text_buffer(std::int32_t rtl);
[[nodiscard]] std::uint64_t text_output_len();  // floats, four per glyph
[[nodiscard]] const float* text_output_ptr();
[[nodiscard]] std::uint64_t text_cluster_len();
[[nodiscard]] const std::uint32_t* text_cluster_ptr();

// Units per em of that face of the font bytes, or -1 when it does not parse.
[[nodiscard]] std::int32_t font_units_per_em(std::uint32_t face_index);
// The glyph records become the one record (id, 0, 0, 0); the clusters are left as they were.
void set_single_glyph(std::uint32_t glyph_id);

// The glyph records' outlines at `size` pixels per em as closed contours, y growing downwards, the
// pen starting at the origin. nullopt when the font does not parse, there is no whole record, or no
// glyph has an outline.
[[nodiscard]] std::optional<VectorPath> glyph_outline_path(float size);

// Display order of the text's characters (indices of Unicode scalar values), line by line; a line
// feed keeps its place at the end of its line. nullopt for invalid UTF-8 or a failed analysis.
[[nodiscard]] std::optional<std::vector<std::uint32_t>> visual_char_order(std::string_view text, bool right_to_left);

}  // namespace lt::engine
