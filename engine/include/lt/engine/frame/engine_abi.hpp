#pragma once
// Facts about the engine's flat interface as a whole.
#include <cstdint>

namespace lt::engine {

// Version of the flat entry-point interface; the frame check prints it.
[[nodiscard]] constexpr std::int32_t engine_abi_version() { return 11; }

// Bytes per pixel of a pixel format code (low 8 bits used): 8 for code 2 (half-float RGBA), else 4.
[[nodiscard]] constexpr std::uint32_t bytes_per_pixel(std::uint32_t format) { return (format & 0xFF) == 2 ? 8 : 4; }

}  // namespace lt::engine
