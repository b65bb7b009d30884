#pragma once
// Making a face the one the calling thread's engine shapes with, without reloading it needlessly.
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

// 0.984 for a face that parses and has font variations, 1 otherwise. Answers are remembered per thread
// for the most recently asked faces only.
[[nodiscard]] float face_advance_factor(const ResolvedFontFace& face);

}  // namespace lt::app
