#pragma once
// The one place GL binding and fixed-function state changes: redundant changes are skipped and
// every call is checked in debug builds. Only the GL backend includes this header.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lt::app::gpu::gl {

// Records the first GL error with the text of the call that raised it (debug builds check every call).
class GlErrorSink {
 public:
  void check(const char* call_text);
  [[nodiscard]] std::optional<std::string> take();

 private:
  std::optional<std::string> first_;
};

#ifdef NDEBUG
#define LT_GL(sink, call) ((void)(sink), (call))
#else
#define LT_GL(sink, call)    \
  do {                       \
    call;                    \
    (sink).check(#call);     \
  } while (false)
#endif

class GlStateCache {
 public:
  static constexpr int kUnits = 8;
  static constexpr int kBufferBindings = 8;

  explicit GlStateCache(GlErrorSink& sink) : sink_(sink) {}
  // Forget what is known: called after a context switch or foreign GL code.
  void invalidate();

  void use_program(GLuint program);
  void bind_vertex_array(GLuint vao);
  void bind_draw_framebuffer(GLuint fbo);
  void set_blend(bool premultiplied_over);
  void set_scissor(std::optional<std::array<GLint, 4>> rect);
  void set_viewport(GLint width, GLint height);
  void bind_texture_unit(GLuint unit, GLuint texture);
  void bind_sampler(GLuint unit, GLuint sampler);
  void bind_uniform_range(GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size);
  void bind_storage_range(GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size);
  void set_pack_row_length(GLint pixels);
  void set_unpack_row_length(GLint pixels);
  void bind_pack_buffer(GLuint buffer);
  void bind_query_buffer(GLuint buffer);
  // A deleted object may be re-named by GL; drop every cached binding of it.
  void forget_texture(GLuint texture);
  void forget_buffer(GLuint buffer);

 private:
  struct Range {
    GLuint buffer = 0;
    GLintptr offset = -1;
    GLsizeiptr size = -1;
  };
  GlErrorSink& sink_;
  GLuint program_ = ~0u;
  GLuint vao_ = ~0u;
  GLuint draw_fbo_ = ~0u;
  int blend_ = -1;
  int scissor_enabled_ = -1;
  std::array<GLint, 4> scissor_{-1, -1, -1, -1};
  std::array<GLint, 2> viewport_{-1, -1};
  std::array<GLuint, kUnits> textures_{};
  std::array<GLuint, kUnits> samplers_{};
  std::array<Range, kBufferBindings> uniforms_{};
  std::array<Range, kBufferBindings> storage_{};
  GLint pack_row_length_ = -1;
  GLint unpack_row_length_ = -1;
  GLuint pack_buffer_ = ~0u;
  GLuint query_buffer_ = ~0u;
  bool textures_known_ = false;
};

}  // namespace lt::app::gpu::gl
