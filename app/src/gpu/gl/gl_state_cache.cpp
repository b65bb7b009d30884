#include "gpu/gl/gl_state_cache.hpp"

#include <fmt/format.h>

namespace lt::app::gpu::gl {

void GlErrorSink::check(const char* call_text) {
  GLenum error = glGetError();
  while (error != GL_NO_ERROR) {
    if (!first_) first_ = fmt::format("GL error 0x{:04X} in {}", static_cast<unsigned>(error), call_text);
    error = glGetError();
  }
}

std::optional<std::string> GlErrorSink::take() {
  std::optional<std::string> error;
  error.swap(first_);
  return error;
}

void GlStateCache::invalidate() {
  program_ = vao_ = draw_fbo_ = ~0u;
  blend_ = scissor_enabled_ = -1;
  scissor_ = {-1, -1, -1, -1};
  viewport_ = {-1, -1};
  textures_known_ = false;
  uniforms_ = {};
  storage_ = {};
  for (auto& r : uniforms_) r.offset = -1;
  for (auto& r : storage_) r.offset = -1;
  pack_row_length_ = unpack_row_length_ = -1;
  pack_buffer_ = query_buffer_ = ~0u;
}

void GlStateCache::use_program(GLuint program) {
  if (program_ == program) return;
  LT_GL(sink_, glUseProgram(program));
  program_ = program;
}

void GlStateCache::bind_vertex_array(GLuint vao) {
  if (vao_ == vao) return;
  LT_GL(sink_, glBindVertexArray(vao));
  vao_ = vao;
}

void GlStateCache::bind_draw_framebuffer(GLuint fbo) {
  if (draw_fbo_ == fbo) return;
  LT_GL(sink_, glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo));
  draw_fbo_ = fbo;
}

void GlStateCache::set_blend(bool premultiplied_over) {
  const int wanted = premultiplied_over ? 1 : 0;
  if (blend_ == wanted) return;
  if (premultiplied_over) {
    LT_GL(sink_, glEnable(GL_BLEND));
    LT_GL(sink_, glBlendEquation(GL_FUNC_ADD));
    LT_GL(sink_, glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
  } else {
    LT_GL(sink_, glDisable(GL_BLEND));
  }
  blend_ = wanted;
}

void GlStateCache::set_scissor(std::optional<std::array<GLint, 4>> rect) {
  const int wanted = rect ? 1 : 0;
  if (scissor_enabled_ != wanted) {
    if (rect) {
      LT_GL(sink_, glEnable(GL_SCISSOR_TEST));
    } else {
      LT_GL(sink_, glDisable(GL_SCISSOR_TEST));
    }
    scissor_enabled_ = wanted;
  }
  if (rect && *rect != scissor_) {
    LT_GL(sink_, glScissor((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]));
    scissor_ = *rect;
  }
}

void GlStateCache::set_viewport(GLint width, GLint height) {
  if (viewport_[0] == width && viewport_[1] == height) return;
  LT_GL(sink_, glViewport(0, 0, width, height));
  viewport_ = {width, height};
}

void GlStateCache::bind_texture_unit(GLuint unit, GLuint texture) {
  if (unit < kUnits && textures_known_ && textures_[unit] == texture) return;
  if (!textures_known_) {
    textures_.fill(~0u);
    samplers_.fill(~0u);
    textures_known_ = true;
  }
  LT_GL(sink_, glBindTextureUnit(unit, texture));
  if (unit < kUnits) textures_[unit] = texture;
}

void GlStateCache::bind_sampler(GLuint unit, GLuint sampler) {
  if (unit < kUnits && textures_known_ && samplers_[unit] == sampler) return;
  LT_GL(sink_, glBindSampler(unit, sampler));
  if (unit < kUnits && textures_known_) samplers_[unit] = sampler;
}

void GlStateCache::bind_uniform_range(GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size) {
  if (index < kBufferBindings) {
    Range& r = uniforms_[index];
    if (r.buffer == buffer && r.offset == offset && r.size == size) return;
    r = Range{buffer, offset, size};
  }
  LT_GL(sink_, glBindBufferRange(GL_UNIFORM_BUFFER, index, buffer, offset, size));
}

void GlStateCache::bind_storage_range(GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size) {
  if (index < kBufferBindings) {
    Range& r = storage_[index];
    if (r.buffer == buffer && r.offset == offset && r.size == size) return;
    r = Range{buffer, offset, size};
  }
  LT_GL(sink_, glBindBufferRange(GL_SHADER_STORAGE_BUFFER, index, buffer, offset, size));
}

void GlStateCache::set_pack_row_length(GLint pixels) {
  if (pack_row_length_ == pixels) return;
  LT_GL(sink_, glPixelStorei(GL_PACK_ROW_LENGTH, pixels));
  LT_GL(sink_, glPixelStorei(GL_PACK_ALIGNMENT, 1));
  pack_row_length_ = pixels;
}

void GlStateCache::set_unpack_row_length(GLint pixels) {
  if (unpack_row_length_ == pixels) return;
  LT_GL(sink_, glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels));
  LT_GL(sink_, glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
  unpack_row_length_ = pixels;
}

void GlStateCache::bind_pack_buffer(GLuint buffer) {
  if (pack_buffer_ == buffer) return;
  LT_GL(sink_, glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer));
  pack_buffer_ = buffer;
}

void GlStateCache::bind_query_buffer(GLuint buffer) {
  if (query_buffer_ == buffer) return;
  LT_GL(sink_, glBindBuffer(GL_QUERY_BUFFER, buffer));
  query_buffer_ = buffer;
}

void GlStateCache::forget_texture(GLuint texture) {
  for (GLuint& t : textures_) {
    if (t == texture) t = ~0u;
  }
}

void GlStateCache::forget_buffer(GLuint buffer) {
  for (Range& r : uniforms_) {
    if (r.buffer == buffer) r = Range{};
  }
  for (Range& r : storage_) {
    if (r.buffer == buffer) r = Range{};
  }
  if (pack_buffer_ == buffer) pack_buffer_ = ~0u;
  if (query_buffer_ == buffer) query_buffer_ = ~0u;
}

}  // namespace lt::app::gpu::gl
