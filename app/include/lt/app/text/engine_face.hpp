#pragma once
// Making a face the one the calling thread's engine shapes with, without reloading it needlessly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "lt/app/fonts/font_lookup.hpp"

namespace lt::app {

// Copies the bytes into the engine's font buffer, selects the face and its axis values, and gives the
// face's units per em; nullopt when that is below 1. When the same face is already loaded on this
// thread (same bytes address and length, same first and last 8 bytes, same face index and axis values)
// nothing is reloaded.
[[nodiscard]] std::optional<float> load_face_into_engine(const std::string& data, std::uint32_t face_index,
                                                         std::span<const std::pair<std::uint32_t, float>> axes);

// Face metrics, remembered per thread for the most recently asked faces only.
// 0.984 for a face that parses and has font variations, 1 otherwise.
[[nodiscard]] float face_advance_factor(const ResolvedFontFace& face);
// What a static face's pixel size is multiplied by so that faces of different vertical metrics look
// alike: 1.3400335 / ((ascender - descender) / unitsPerEm) above a span of 0.2; 1 otherwise and for
// variable faces and data that does not parse.
[[nodiscard]] float face_size_factor(const ResolvedFontFace& face);
// The top of the first line of a centred layout of `lines` lines, in pixels.
[[nodiscard]] float first_line_top(const ResolvedFontFace& face, std::size_t lines, float line_advance,
                                   float centring_shift, float font_size);

}  // namespace lt::app
