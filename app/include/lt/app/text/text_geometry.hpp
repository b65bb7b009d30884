#pragma once
// Paths and text into triangles through the engine's tessellation and shaping entry points.
//
// Every function works on the calling thread's engine buffers and copies what it needs out before it
// returns; calls on one thread must not be interleaved. Failure is nullopt without a message: the
// engine refused the input, or the output was empty.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lt/app/fonts/font_lookup.hpp"
#include "lt/engine/geometry/mesh.hpp"

namespace lt::app {

using engine::Mesh;
using engine::MeshRange;

struct TextMesh {
  Mesh mesh;
  std::uint64_t glyph_count = 0;
  std::int32_t units_per_em = 0;
};

// join 0 miter, 1 round, 2 bevel; cap 0 butt, 1 round, 2 square. Miter limit 4.
struct OutlineStyle {
  float width = 0;
  std::uint32_t join = 0;
  std::uint32_t cap = 0;
};

struct DashStyle {
  bool enabled = false;
  float dash = 0;
  float gap = 0;
};

struct GlyphRanges {
  MeshRange fill;
  MeshRange outline;
  std::uint32_t cluster = 0;  // byte offset of the glyph's first character
};

struct GlyphMeshes {
  Mesh fill;
  Mesh outline;
  std::vector<GlyphRanges> glyphs;  // one per shaped glyph, in run order
};

[[nodiscard]] std::optional<Mesh> tessellate_through_engine(std::span<const float> words, float tolerance,
                                                            std::uint8_t even_odd);
// Dashed when the dash style is enabled and both its dash and gap are above 0.
[[nodiscard]] std::optional<Mesh> stroke_path_through_engine(std::span<const float> words, float width,
                                                             float tolerance, std::uint32_t join, std::uint32_t cap,
                                                             const DashStyle& dash);
[[nodiscard]] std::optional<Mesh> stroke_polyline_through_engine(std::span<const float> words, float width,
                                                                 float tolerance, std::uint32_t join,
                                                                 std::uint32_t cap);

// The engine's current outputs, nullopt when either is empty.
[[nodiscard]] std::optional<Mesh> take_tessellation_output();
// Appends the engine's current outputs to a growing mesh moved by (dx, dy); gives the appended ranges.
MeshRange append_tessellation_output(std::vector<float>& vertices, std::vector<std::uint32_t>& indices, float dx,
                                     float dy);

// Advance width of a run in pixels: scaled advances plus tracking between neighbouring glyphs.
[[nodiscard]] std::optional<float> measure_text_advance(const ResolvedFontFace& face, std::string_view text,
                                                        float size, bool rtl, float tracking);
[[nodiscard]] std::optional<TextMesh> shape_text_geometry(const ResolvedFontFace& face, std::string_view text,
                                                          float size, float tolerance, bool rtl);
[[nodiscard]] std::optional<TextMesh> tessellate_text_fill(const ResolvedFontFace& face, std::string_view text,
                                                           float size, float tolerance, bool rtl, float tracking);
[[nodiscard]] std::optional<Mesh> tessellate_text_outline(const ResolvedFontFace& face, std::string_view text,
                                                          float size, float tolerance, bool rtl, float tracking,
                                                          const OutlineStyle& outline);
[[nodiscard]] std::optional<GlyphMeshes> tessellate_text_glyphs(const ResolvedFontFace& face, std::string_view text,
                                                                float size, float tolerance, bool rtl, float tracking,
                                                                const OutlineStyle& outline);

}  // namespace lt::app
