#pragma once
// Linked programs kept as the driver's binaries: in memory for the life of the process (every device
// made later skips compiling), and as files in the cache folder between runs when the driver offers a
// binary format. A binary the driver no longer takes is compiled again and replaced.
#include <epoxy/gl.h>

#include <cstdint>
#include <string_view>

namespace lt::app::gpu::gl {

// Names the program by the driver that made it and by both stage texts.
[[nodiscard]] uint64_t program_key(std::string_view driver, std::string_view vertex, std::string_view fragment);
// A linked program from a kept binary, or 0 when there is none or the driver refuses it. Needs the
// device's context current.
[[nodiscard]] GLuint load_kept_program(uint64_t key);
// Keeps the binary of a program linked with the retrievable hint set.
void keep_program(uint64_t key, GLuint program);

}  // namespace lt::app::gpu::gl
