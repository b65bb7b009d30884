#pragma once
// Flat tessellation entry points on the calling thread's buffers.
//
// Size the path words (and, for dashing, the dash pattern) with the *_buffer calls, write them, call
// one work function, then copy the vertex and index outputs out before the next call on this thread.
// Work functions give the number of indices written, or -1 when refused (bad words, a stroke width that
// is negative or not finite, memory running out); a refusal leaves the outputs as they were. Tolerances at or below
// 0.001 (and NaN) are taken as 0.001; the miter limit is 4. Join codes: 1 round, 2 bevel, else miter. Cap codes: 1
// round, 2 square, else butt.
#include <cstdint>

namespace lt::engine {

// Give the buffer's address (never null for a reasonable n; nullptr only for an absurd size).
[[nodiscard]] float* path_input_buffer(std::uint64_t n);
[[nodiscard]] float* dash_input_buffer(std::uint64_t n);

// Fill rule even-odd when even_odd != 0, else non-zero. Self-intersections are resolved.
[[nodiscard]] std::int32_t fill_path_buffer(float tolerance, std::int32_t even_odd);
[[nodiscard]] std::int32_t stroke_path_buffer(float width, float tolerance, std::int32_t join, std::int32_t cap);
// Dashed by the dash pattern buffer (dash, gap, ...); an unusable pattern strokes solid. With
// reference_length > 0 the pattern and offset are scaled so it stands for the whole path length.
// Gives 0 with empty outputs when no dash remains.
[[nodiscard]] std::int32_t dash_stroke_path_buffer(float width, float tolerance, std::int32_t join, std::int32_t cap,
                                                   float offset, float reference_length);
// Reads the path words as polyline words (0 begin, 1 line, 5 line with a round join, 4 close).
[[nodiscard]] std::int32_t stroke_polyline_buffer(float width, float tolerance, std::int32_t join, std::int32_t cap);

// The glyph records of the text buffers (see text/text_entry_points.hpp) as outlines at `size`.
[[nodiscard]] std::int32_t fill_text_outline(float size, float tolerance);
// Round joins and caps; -1 when width is not above 0 or no glyph has an outline.
[[nodiscard]] std::int32_t stroke_text_outline(float size, float tolerance, float width);
// The same with a chosen join and cap.
[[nodiscard]] std::int32_t stroke_text_outline_joined(float size, float tolerance, float width, std::int32_t join,
                                                      std::int32_t cap);
// Round caps and a text dash style: 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot, other solid.
[[nodiscard]] std::int32_t dash_text_outline(float size, float tolerance, float width, std::int32_t join,
                                             std::uint32_t style);

// Vertex output length counts floats (two per vertex).
[[nodiscard]] std::uint64_t vertex_output_len();
[[nodiscard]] const float* vertex_output_ptr();
[[nodiscard]] std::uint64_t index_output_len();
[[nodiscard]] const std::uint32_t* index_output_ptr();

}  // namespace lt::engine
