// OpenGL 4.5 core behind the GPU interface, on an EGL surfaceless context.
// Clip control is set to upper-left origin and 0..1 depth, so clip y = +1 is texel row 0 and pixel
// coordinates, scissors and texture rows all count from the top as the renderer's maths expects.
#include "gpu/gl/gl_device.hpp"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "gpu/gl/gl_program_store.hpp"
#include "gpu/gl/gl_state_cache.hpp"

namespace lt::app::gpu::gl {
namespace {

struct GlContext {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;  // the window's, or none for a headless device
  GlErrorSink sink;
  GlStateCache cache{sink};

  void make_current() {
    if (eglGetCurrentContext() != context) {
      eglMakeCurrent(display, surface, surface, context);
      cache.invalidate();
    }
  }
  ~GlContext() {
    if (context != EGL_NO_CONTEXT) {
      if (eglGetCurrentContext() == context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display, context);
    }
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
  }
};
using ContextRef = std::shared_ptr<GlContext>;

struct FormatInfo {
  GLenum internal;
  GLenum format;
  GLenum type;
};

FormatInfo format_info(TextureFormat format) {
  switch (format) {
    case TextureFormat::Rgba16Float:
      return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case TextureFormat::Rgba8UnormSrgb:
      return {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::Rgba8Unorm:
      return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::R8Unorm:
      return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

class GlTexture final : public TextureObject {
 public:
  GlTexture(TextureDesc desc, uint64_t id, ContextRef ctx) : TextureObject(std::move(desc), id), ctx_(std::move(ctx)) {
    const FormatInfo info = format_info(this->desc().format);
    const auto& d = this->desc();
    if (d.samples > 1) {
      LT_GL(ctx_->sink, glCreateTextures(GL_TEXTURE_2D_MULTISAMPLE, 1, &name_));
      LT_GL(ctx_->sink,
            glTextureStorage2DMultisample(name_, static_cast<GLsizei>(d.samples), info.internal,
                                          static_cast<GLsizei>(d.width), static_cast<GLsizei>(d.height), GL_TRUE));
    } else {
      LT_GL(ctx_->sink, glCreateTextures(GL_TEXTURE_2D, 1, &name_));
      LT_GL(ctx_->sink, glTextureStorage2D(name_, static_cast<GLsizei>(d.mip_levels), info.internal,
                                           static_cast<GLsizei>(d.width), static_cast<GLsizei>(d.height)));
      LT_GL(ctx_->sink, glTextureParameteri(name_, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
      LT_GL(ctx_->sink, glTextureParameteri(name_, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
      LT_GL(ctx_->sink, glTextureParameteri(name_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
      LT_GL(ctx_->sink, glTextureParameteri(name_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    }
  }
  ~GlTexture() override {
    ctx_->make_current();
    for (auto& [key, view] : views_) {
      ctx_->cache.forget_texture(view);
      glDeleteTextures(1, &view);
    }
    ctx_->cache.forget_texture(name_);
    glDeleteTextures(1, &name_);
  }
  [[nodiscard]] GLuint name() const { return name_; }
  [[nodiscard]] GLenum target() const { return desc().samples > 1 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D; }
  // The texture object that samples exactly this range of levels.
  [[nodiscard]] GLuint sampling_name(uint32_t base, uint32_t count) const {
    if (base == 0 && count >= desc().mip_levels) return name_;
    const uint64_t key = (uint64_t{base} << 32) | count;
    auto found = views_.find(key);
    if (found != views_.end()) return found->second;
    GLuint view = 0;
    LT_GL(ctx_->sink, glGenTextures(1, &view));
    LT_GL(ctx_->sink,
          glTextureView(view, GL_TEXTURE_2D, name_, format_info(desc().format).internal, base, count, 0, 1));
    views_.emplace(key, view);
    return view;
  }

 private:
  ContextRef ctx_;
  GLuint name_ = 0;
  mutable std::map<uint64_t, GLuint> views_;
};

class GlBuffer final : public BufferObject {
 public:
  GlBuffer(const BufferDesc& desc, std::span<const std::byte> initial, ContextRef ctx)
      : BufferObject(desc.label, desc.size, desc.usage), ctx_(std::move(ctx)) {
    LT_GL(ctx_->sink, glCreateBuffers(1, &name_));
    std::vector<std::byte> zeros;
    const void* data = nullptr;
    if (!initial.empty()) {
      zeros.assign(static_cast<size_t>(desc.size), std::byte{0});
      std::memcpy(zeros.data(), initial.data(), initial.size());
      data = zeros.data();
    }
    LT_GL(ctx_->sink, glNamedBufferStorage(name_, static_cast<GLsizeiptr>(desc.size), data,
                                           GL_DYNAMIC_STORAGE_BIT | GL_MAP_READ_BIT));
  }
  ~GlBuffer() override {
    ctx_->make_current();
    ctx_->cache.forget_buffer(name_);
    glDeleteBuffers(1, &name_);
  }
  [[nodiscard]] GLuint name() const { return name_; }

 private:
  ContextRef ctx_;
  GLuint name_ = 0;
};

class GlSampler final : public SamplerObject {
 public:
  GlSampler(const SamplerDesc& desc, ContextRef ctx) : ctx_(std::move(ctx)) {
    LT_GL(ctx_->sink, glCreateSamplers(1, &name_));
    // A sampler that never leaves level 0 filters without mipmaps, which the software rasteriser samples faster.
    const bool level_zero = desc.lod_max <= 0.0f;
    const GLint minify = desc.linear ? (level_zero ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                     : (level_zero ? GL_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    LT_GL(ctx_->sink, glSamplerParameteri(name_, GL_TEXTURE_MIN_FILTER, minify));
    LT_GL(ctx_->sink, glSamplerParameteri(name_, GL_TEXTURE_MAG_FILTER, desc.linear ? GL_LINEAR : GL_NEAREST));
    const GLint wrap = desc.transparent_border ? GL_CLAMP_TO_BORDER : GL_CLAMP_TO_EDGE;
    LT_GL(ctx_->sink, glSamplerParameteri(name_, GL_TEXTURE_WRAP_S, wrap));
    LT_GL(ctx_->sink, glSamplerParameteri(name_, GL_TEXTURE_WRAP_T, wrap));
    LT_GL(ctx_->sink, glSamplerParameteri(name_, GL_TEXTURE_WRAP_R, wrap));
    const GLfloat transparent[4] = {0, 0, 0, 0};
    LT_GL(ctx_->sink, glSamplerParameterfv(name_, GL_TEXTURE_BORDER_COLOR, transparent));
    LT_GL(ctx_->sink, glSamplerParameterf(name_, GL_TEXTURE_MIN_LOD, desc.lod_min));
    LT_GL(ctx_->sink, glSamplerParameterf(name_, GL_TEXTURE_MAX_LOD, desc.lod_max));
  }
  ~GlSampler() override {
    ctx_->make_current();
    glDeleteSamplers(1, &name_);
  }
  [[nodiscard]] GLuint name() const { return name_; }

 private:
  ContextRef ctx_;
  GLuint name_ = 0;
};

class GlQuerySet final : public QuerySetObject {
 public:
  GlQuerySet(uint32_t count, ContextRef ctx) : QuerySetObject(count), ctx_(std::move(ctx)), names_(count) {
    LT_GL(ctx_->sink, glGenQueries(static_cast<GLsizei>(count), names_.data()));
  }
  ~GlQuerySet() override {
    ctx_->make_current();
    glDeleteQueries(static_cast<GLsizei>(names_.size()), names_.data());
  }
  [[nodiscard]] GLuint name(uint32_t index) const { return names_.at(index); }

 private:
  ContextRef ctx_;
  std::vector<GLuint> names_;
};

class GlPipeline final : public PipelineObject {
 public:
  GlPipeline(std::string label, ContextRef ctx, GLuint program, GLuint vao, RenderPipelineDesc desc)
      : PipelineObject(std::move(label)), ctx_(std::move(ctx)), program_(program), vao_(vao), desc_(std::move(desc)) {}
  ~GlPipeline() override {
    ctx_->make_current();
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    ctx_->cache.invalidate();
  }
  [[nodiscard]] GLuint program() const { return program_; }
  [[nodiscard]] GLuint vao() const { return vao_; }
  [[nodiscard]] const RenderPipelineDesc& desc() const { return desc_; }

 private:
  ContextRef ctx_;
  GLuint program_;
  GLuint vao_;
  RenderPipelineDesc desc_;
};

Result<GLuint> compile_stage(GLenum stage, const std::string& source, const std::string& label) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(static_cast<size_t>(length));
    glDeleteShader(shader);
    return failure("shader \"" + label + "\" did not compile: " + log);
  }
  return shader;
}

Result<GLuint> link_program(std::initializer_list<GLuint> shaders, const std::string& label) {
  const GLuint program = glCreateProgram();
  for (GLuint s : shaders) glAttachShader(program, s);
  glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  for (GLuint s : shaders) {
    glDetachShader(program, s);
    glDeleteShader(s);
  }
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(static_cast<size_t>(length));
    glDeleteProgram(program);
    return failure("pipeline \"" + label + "\" did not link: " + log);
  }
  return program;
}

std::array<GLint, 4> gl_rect(const ScissorRect& r) {
  return {static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLint>(r.width), static_cast<GLint>(r.height)};
}

ScissorRect intersection(const ScissorRect& a, const ScissorRect& b) {
  const uint64_t x0 = std::max(a.x, b.x);
  const uint64_t y0 = std::max(a.y, b.y);
  const uint64_t x1 = std::min(uint64_t{a.x} + a.width, uint64_t{b.x} + b.width);
  const uint64_t y1 = std::min(uint64_t{a.y} + a.height, uint64_t{b.y} + b.height);
  if (x1 <= x0 || y1 <= y0) return {static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), 0, 0};
  return {static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), static_cast<uint32_t>(x1 - x0),
          static_cast<uint32_t>(y1 - y0)};
}

template <class T>
const T& as(const auto& handle) {
  return static_cast<const T&>(*handle);
}

class GlDevice final : public Device {
 public:
  GlDevice(std::string label, AdapterInfo adapter, DeviceLimits limits, bool timestamps, ContextRef ctx)
      : Device(std::move(label), std::move(adapter), limits, timestamps), ctx_(std::move(ctx)) {}
  ~GlDevice() override {
    ctx_->make_current();
    if (fence_ != nullptr) glDeleteSync(fence_);
  }
  void mark_window(bool window) { set_has_window(window); }

 private:
  Texture do_create_texture(const TextureDesc& desc) override {
    enter();
    auto texture = std::make_shared<GlTexture>(desc, next_object_id(), ctx_);
    leave();
    return texture;
  }

  Buffer do_create_buffer(const BufferDesc& desc, std::span<const std::byte> initial) override {
    enter();
    auto buffer = std::make_shared<GlBuffer>(desc, initial, ctx_);
    leave();
    return buffer;
  }

  Sampler do_create_sampler(const SamplerDesc& desc) override {
    enter();
    auto sampler = std::make_shared<GlSampler>(desc, ctx_);
    leave();
    return sampler;
  }

  QuerySet do_create_timestamp_queries(uint32_t count) override {
    enter();
    auto set = std::make_shared<GlQuerySet>(count, ctx_);
    leave();
    return set;
  }

  Result<RenderPipeline> do_create_render_pipeline(const RenderPipelineDesc& desc) override {
    enter();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const uint64_t key = program_key(adapter().name + "|" + (version != nullptr ? version : ""), desc.vertex_source,
                                     desc.fragment_source);
    GLuint program = load_kept_program(key);
    if (program == 0) {
      auto vs = compile_stage(GL_VERTEX_SHADER, desc.vertex_source, desc.label);
      if (!vs) return failure(vs.error());
      auto fs = compile_stage(GL_FRAGMENT_SHADER, desc.fragment_source, desc.label);
      if (!fs) {
        glDeleteShader(*vs);
        return failure(fs.error());
      }
      auto linked = link_program({*vs, *fs}, desc.label);
      if (!linked) return failure(linked.error());
      program = *linked;
      keep_program(key, program);
    }
    GLuint vao = 0;
    LT_GL(ctx_->sink, glCreateVertexArrays(1, &vao));
    for (const VertexAttribute& a : desc.vertex_layout.attributes) {
      LT_GL(ctx_->sink, glEnableVertexArrayAttrib(vao, a.location));
      LT_GL(ctx_->sink,
            glVertexArrayAttribFormat(vao, a.location, static_cast<GLint>(a.components), GL_FLOAT, GL_FALSE, a.offset));
      LT_GL(ctx_->sink, glVertexArrayAttribBinding(vao, a.location, 0));
    }
    leave();
    return std::make_shared<GlPipeline>(desc.label, ctx_, program, vao, desc);
  }

  Result<ComputePipeline> do_create_compute_pipeline(const ComputePipelineDesc& desc) override {
    enter();
    auto cs = compile_stage(GL_COMPUTE_SHADER, desc.source, desc.label);
    if (!cs) return failure(cs.error());
    auto program = link_program({*cs}, desc.label);
    if (!program) return failure(program.error());
    leave();
    return std::make_shared<GlPipeline>(desc.label, ctx_, *program, 0, RenderPipelineDesc{});
  }

  void do_write_texture(const Texture& texture, uint32_t mip, std::span<const std::byte> bytes, uint32_t bytes_per_row,
                        uint32_t width, uint32_t height) override {
    enter();
    const auto& t = as<GlTexture>(texture);
    const FormatInfo info = format_info(t.desc().format);
    ctx_->cache.set_unpack_row_length(static_cast<GLint>(bytes_per_row / bytes_per_texel(t.desc().format)));
    LT_GL(ctx_->sink, glTextureSubImage2D(t.name(), static_cast<GLint>(mip), 0, 0, static_cast<GLsizei>(width),
                                          static_cast<GLsizei>(height), info.format, info.type, bytes.data()));
    leave();
  }

  void do_write_buffer(const Buffer& buffer, uint64_t offset, std::span<const std::byte> bytes) override {
    enter();
    LT_GL(ctx_->sink, glNamedBufferSubData(as<GlBuffer>(buffer).name(), static_cast<GLintptr>(offset),
                                           static_cast<GLsizeiptr>(bytes.size()), bytes.data()));
    leave();
  }

  void do_submit(const CommandBuffer& commands) override {
    enter();
    for (const Command& command : commands.commands) {
      std::visit([this](const auto& c) { run(c); }, command);
    }
    if (fence_ != nullptr) glDeleteSync(fence_);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    leave();
  }

  void do_map_read(const Buffer& buffer, uint64_t offset, uint64_t size, std::vector<std::byte>& out) override {
    enter();
    out.resize(static_cast<size_t>(size));
    LT_GL(ctx_->sink, glGetNamedBufferSubData(as<GlBuffer>(buffer).name(), static_cast<GLintptr>(offset),
                                              static_cast<GLsizeiptr>(size), out.data()));
    leave();
  }

  bool do_finish() override {
    enter();
    glFinish();
    ctx_->sink.check("glFinish()");
    leave();
    return !is_lost_now();
  }

  bool do_work_done() override {
    enter();
    if (fence_ == nullptr) return true;
    const GLenum state = glClientWaitSync(fence_, 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
  }

  bool do_is_lost() override {
    enter();
    return is_lost_now();
  }

  bool is_lost_now() { return glGetGraphicsResetStatus() != GL_NO_ERROR; }

  void do_present(const Texture& frame) override {
    enter();
    Framebuffer source(level_view(frame, 0), ctx_->sink);
    EGLint width = 0;
    EGLint height = 0;
    eglQuerySurface(ctx_->display, ctx_->surface, EGL_WIDTH, &width);
    eglQuerySurface(ctx_->display, ctx_->surface, EGL_HEIGHT, &height);
    const auto w = static_cast<GLint>(frame->desc().width);
    const auto h = static_cast<GLint>(frame->desc().height);
    ctx_->cache.set_scissor(std::nullopt);
    // Texture row 0 is the top; the window's row 0 is its bottom.
    LT_GL(ctx_->sink,
          glBlitNamedFramebuffer(source.name, 0, 0, 0, w, h, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR));
    if (eglSwapBuffers(ctx_->display, ctx_->surface) != EGL_TRUE)
      note_error("the window's buffers could not be swapped");
    leave();
  }

  void enter() { ctx_->make_current(); }
  void leave() {
    if (auto error = ctx_->sink.take()) note_error(std::move(*error));
  }

  // ---- command execution ----

  struct Framebuffer {
    GLuint name = 0;
    explicit Framebuffer(const TextureView& view, GlErrorSink& sink) {
      LT_GL(sink, glCreateFramebuffers(1, &name));
      LT_GL(sink, glNamedFramebufferTexture(name, GL_COLOR_ATTACHMENT0, as<GlTexture>(view.texture).name(),
                                            static_cast<GLint>(view.base_mip)));
      LT_GL(sink, glNamedFramebufferDrawBuffer(name, GL_COLOR_ATTACHMENT0));
      LT_GL(sink, glNamedFramebufferReadBuffer(name, GL_COLOR_ATTACHMENT0));
    }
    ~Framebuffer() { glDeleteFramebuffers(1, &name); }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
  };

  void bind_group(const GlPipeline* pipeline, const BindGroup& group) {
    for (const BindGroupEntry& entry : group.entries) {
      if (const auto* b = std::get_if<BufferBinding>(&entry.resource)) {
        const GLuint name = as<GlBuffer>(b->buffer).name();
        const uint64_t size = b->size != 0 ? b->size : b->buffer->size() - b->offset;
        if (b->buffer->usage() & buffer_usage::storage) {
          ctx_->cache.bind_storage_range(entry.binding, name, static_cast<GLintptr>(b->offset),
                                         static_cast<GLsizeiptr>(size));
        } else {
          ctx_->cache.bind_uniform_range(entry.binding, name, static_cast<GLintptr>(b->offset),
                                         static_cast<GLsizeiptr>(size));
        }
      } else if (const auto* v = std::get_if<TextureView>(&entry.resource)) {
        const auto& t = as<GlTexture>(v->texture);
        ctx_->cache.bind_texture_unit(entry.binding, t.sampling_name(v->base_mip, v->mip_count));
        GLuint sampler = 0;
        if (pipeline != nullptr) {
          for (const SamplerPairing& pair : pipeline->desc().samplers) {
            if (pair.texture_binding != entry.binding) continue;
            for (const BindGroupEntry& other : group.entries) {
              if (other.binding != pair.sampler_binding) continue;
              if (const auto* s = std::get_if<Sampler>(&other.resource)) sampler = as<GlSampler>(*s).name();
            }
          }
        }
        ctx_->cache.bind_sampler(entry.binding, sampler);
      }
    }
  }

  void run(const RenderPassRecord& pass) {
    const ColourAttachment& colour = pass.desc.colour;
    Framebuffer fbo(colour.view, ctx_->sink);
    ctx_->cache.bind_draw_framebuffer(fbo.name);
    const auto width = static_cast<GLint>(colour.view.width());
    const auto height = static_cast<GLint>(colour.view.height());
    ctx_->cache.set_viewport(width, height);
    const std::optional<ScissorRect> area = pass.desc.area;
    ctx_->cache.set_scissor(area ? std::optional(gl_rect(*area)) : std::nullopt);
    if (pass.desc.timestamps) {
      const auto& qs = as<GlQuerySet>(pass.desc.timestamps->query_set);
      LT_GL(ctx_->sink, glQueryCounter(qs.name(pass.desc.timestamps->begin_index), GL_TIMESTAMP));
    }
    if (colour.clear) {
      LT_GL(ctx_->sink, glClearNamedFramebufferfv(fbo.name, GL_COLOR, 0, colour.clear_colour.data()));
    }
    const GlPipeline* pipeline = nullptr;
    const GlBuffer* index_buffer = nullptr;
    for (const RenderCommand& command : pass.commands) {
      if (const auto* p = std::get_if<SetPipeline>(&command)) {
        pipeline = &static_cast<const GlPipeline&>(*p->pipeline);
        ctx_->cache.use_program(pipeline->program());
        ctx_->cache.bind_vertex_array(pipeline->vao());
        ctx_->cache.set_blend(pipeline->desc().blend == BlendState::PremultipliedOver);
      } else if (const auto* g = std::get_if<SetBindGroup>(&command)) {
        bind_group(pipeline, g->group);
      } else if (const auto* vb = std::get_if<SetVertexBuffer>(&command)) {
        if (pipeline != nullptr) {
          LT_GL(ctx_->sink, glVertexArrayVertexBuffer(pipeline->vao(), 0, as<GlBuffer>(vb->buffer).name(), 0,
                                                      static_cast<GLsizei>(pipeline->desc().vertex_layout.stride)));
        }
      } else if (const auto* ib = std::get_if<SetIndexBuffer>(&command)) {
        index_buffer = &as<GlBuffer>(ib->buffer);
        if (pipeline != nullptr) LT_GL(ctx_->sink, glVertexArrayElementBuffer(pipeline->vao(), index_buffer->name()));
      } else if (const auto* s = std::get_if<SetScissor>(&command)) {
        ctx_->cache.set_scissor(gl_rect(area ? intersection(s->rect, *area) : s->rect));
      } else if (const auto* d = std::get_if<Draw>(&command)) {
        LT_GL(ctx_->sink, glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(d->vertex_count),
                                                static_cast<GLsizei>(d->instance_count)));
      } else if (const auto* di = std::get_if<DrawIndexed>(&command)) {
        if (pipeline != nullptr && index_buffer != nullptr) {
          LT_GL(ctx_->sink, glVertexArrayElementBuffer(pipeline->vao(), index_buffer->name()));
        }
        const auto offset = static_cast<uintptr_t>(di->first_index) * 4u;
        LT_GL(ctx_->sink, glDrawElementsInstancedBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(di->index_count),
                                                            GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset),
                                                            static_cast<GLsizei>(di->instance_count), di->base_vertex));
      }
    }
    ctx_->cache.set_scissor(std::nullopt);
    if (colour.resolve_target) {
      Framebuffer resolve(*colour.resolve_target, ctx_->sink);
      const std::array<GLint, 4> r = area ? gl_rect(*area) : std::array<GLint, 4>{0, 0, width, height};
      LT_GL(ctx_->sink, glBlitNamedFramebuffer(fbo.name, resolve.name, r[0], r[1], r[0] + r[2], r[1] + r[3], r[0], r[1],
                                               r[0] + r[2], r[1] + r[3], GL_COLOR_BUFFER_BIT, GL_NEAREST));
    }
    if (!colour.store) {
      const GLenum attachment = GL_COLOR_ATTACHMENT0;
      LT_GL(ctx_->sink, glInvalidateNamedFramebufferData(fbo.name, 1, &attachment));
    }
    if (pass.desc.timestamps) {
      const auto& qs = as<GlQuerySet>(pass.desc.timestamps->query_set);
      LT_GL(ctx_->sink, glQueryCounter(qs.name(pass.desc.timestamps->end_index), GL_TIMESTAMP));
    }
    ctx_->cache.bind_draw_framebuffer(0);
  }

  void run(const ComputeDispatch& dispatch) {
    const auto& pipeline = static_cast<const GlPipeline&>(*dispatch.pipeline);
    ctx_->cache.use_program(pipeline.program());
    bind_group(nullptr, dispatch.group);
    LT_GL(ctx_->sink, glDispatchCompute(dispatch.workgroups[0], dispatch.workgroups[1], dispatch.workgroups[2]));
    LT_GL(ctx_->sink, glMemoryBarrier(GL_ALL_BARRIER_BITS));
  }

  void run(const CopyTextureToBuffer& copy) {
    const auto& t = as<GlTexture>(copy.texture);
    const FormatInfo info = format_info(t.desc().format);
    const uint32_t bpp = bytes_per_texel(t.desc().format);
    ctx_->cache.bind_pack_buffer(as<GlBuffer>(copy.buffer).name());
    ctx_->cache.set_pack_row_length(static_cast<GLint>(copy.bytes_per_row / bpp));
    const uint64_t last_row = copy.height == 0 ? 0 : uint64_t{copy.bytes_per_row} * (copy.height - 1);
    const uint64_t needed = last_row + uint64_t{copy.width} * bpp;
    LT_GL(ctx_->sink, glMemoryBarrier(GL_TEXTURE_UPDATE_BARRIER_BIT | GL_PIXEL_BUFFER_BARRIER_BIT));
    LT_GL(ctx_->sink, glGetTextureSubImage(t.name(), static_cast<GLint>(copy.mip), static_cast<GLint>(copy.x),
                                           static_cast<GLint>(copy.y), 0, static_cast<GLsizei>(copy.width),
                                           static_cast<GLsizei>(copy.height), 1, info.format, info.type,
                                           static_cast<GLsizei>(needed),
                                           reinterpret_cast<void*>(static_cast<uintptr_t>(copy.offset))));
    ctx_->cache.bind_pack_buffer(0);
  }

  void run(const CopyTextureToTexture& copy) {
    const auto& from = as<GlTexture>(copy.source);
    const auto& to = as<GlTexture>(copy.destination);
    const auto x = static_cast<GLint>(copy.rect.x);
    const auto y = static_cast<GLint>(copy.rect.y);
    LT_GL(ctx_->sink,
          glCopyImageSubData(from.name(), GL_TEXTURE_2D, 0, x, y, 0, to.name(), GL_TEXTURE_2D, 0, x, y, 0,
                             static_cast<GLsizei>(copy.rect.width), static_cast<GLsizei>(copy.rect.height), 1));
  }

  void run(const CopyBufferToBuffer& copy) {
    LT_GL(ctx_->sink,
          glCopyNamedBufferSubData(as<GlBuffer>(copy.source).name(), as<GlBuffer>(copy.destination).name(),
                                   static_cast<GLintptr>(copy.source_offset),
                                   static_cast<GLintptr>(copy.destination_offset), static_cast<GLsizeiptr>(copy.size)));
  }

  void run(const ResolveQueries& resolve) {
    const auto& qs = as<GlQuerySet>(resolve.query_set);
    ctx_->cache.bind_query_buffer(as<GlBuffer>(resolve.destination).name());
    for (uint32_t i = 0; i < resolve.count; ++i) {
      const auto offset = static_cast<uintptr_t>(resolve.offset + uint64_t{i} * 8u);
      LT_GL(ctx_->sink,
            glGetQueryObjectui64v(qs.name(resolve.first + i), GL_QUERY_RESULT, reinterpret_cast<GLuint64*>(offset)));
    }
    ctx_->cache.bind_query_buffer(0);
  }

  ContextRef ctx_;
  GLsync fence_ = nullptr;
};

// EGL display setup is process-wide; serialise it.
std::mutex& egl_mutex() {
  static std::mutex mutex;
  return mutex;
}

EGLDisplay surfaceless_display() {
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (client == nullptr || std::strstr(client, "EGL_MESA_platform_surfaceless") == nullptr) return EGL_NO_DISPLAY;
  return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

DeviceType guess_type(const std::string& renderer) {
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "lavapipe"}) {
    if (renderer.find(software) != std::string::npos) return DeviceType::Cpu;
  }
  for (const char* integrated : {"Intel", "AMD Radeon Graphics", "Apple"}) {
    if (renderer.find(integrated) != std::string::npos) return DeviceType::IntegratedGpu;
  }
  return DeviceType::DiscreteGpu;
}

}  // namespace

namespace {

// A 4.5 core context on the display; robust first, so a lost device reports instead of crashing.
EGLContext create_core_context(EGLDisplay display, EGLConfig config) {
  const EGLint robust[] = {EGL_CONTEXT_MAJOR_VERSION,
                           4,
                           EGL_CONTEXT_MINOR_VERSION,
                           5,
                           EGL_CONTEXT_OPENGL_PROFILE_MASK,
                           EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                           EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY,
                           EGL_LOSE_CONTEXT_ON_RESET,
                           EGL_CONTEXT_OPENGL_ROBUST_ACCESS,
                           EGL_TRUE,
                           EGL_NONE};
  const EGLint plain[] = {
      EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, robust);
  if (context == EGL_NO_CONTEXT) context = eglCreateContext(display, config, EGL_NO_CONTEXT, plain);
  return context;
}

// With the context current: fixed state, adapter facts and limits.
std::shared_ptr<Device> finish_device(std::string label, std::shared_ptr<GlContext> ctx, bool window) {
  ctx->make_current();
  if (eglGetCurrentContext() != ctx->context) return nullptr;
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  glDisable(GL_DITHER);
  glDisable(GL_FRAMEBUFFER_SRGB);
  glEnable(GL_MULTISAMPLE);
  glGetError();

  AdapterInfo adapter;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  adapter.name = renderer != nullptr ? renderer : "unknown";
  adapter.type = guess_type(adapter.name);
  adapter.backend = "Gl";

  DeviceLimits limits;
  GLint max_texture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
  limits.max_texture_dimension_2d = static_cast<uint32_t>(std::max(max_texture, 1));
  GLint64 max_storage = 0;
  glGetInteger64v(GL_MAX_SHADER_STORAGE_BLOCK_SIZE, &max_storage);
  limits.max_storage_buffer_binding_size = static_cast<uint64_t>(std::max<GLint64>(max_storage, 0));
  limits.max_buffer_size = std::max<uint64_t>(limits.max_storage_buffer_binding_size, 268435456);

  GLint timestamp_bits = 0;
  glGetQueryiv(GL_TIMESTAMP, GL_QUERY_COUNTER_BITS, &timestamp_bits);
  glGetError();
  auto device =
      std::make_shared<GlDevice>(std::move(label), std::move(adapter), limits, timestamp_bits > 0, std::move(ctx));
  device->mark_window(window);
  return device;
}

}  // namespace

std::shared_ptr<Device> create_surfaceless_device(const HeadlessDeviceOptions& options) {
  std::lock_guard lock(egl_mutex());
  auto ctx = std::make_shared<GlContext>();
  ctx->display = surfaceless_display();
  if (ctx->display == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(ctx->display, &major, &minor) != EGL_TRUE) return nullptr;
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return nullptr;
  ctx->context = create_core_context(ctx->display, EGL_NO_CONFIG_KHR);
  if (ctx->context == EGL_NO_CONTEXT) return nullptr;
  return finish_device(options.label, std::move(ctx), false);
}

std::shared_ptr<Device> create_x11_window_device(const WindowDeviceOptions& options) {
  if (options.window.x11_display == nullptr || options.window.x11_window == 0) return nullptr;
  std::lock_guard lock(egl_mutex());
  auto ctx = std::make_shared<GlContext>();
  ctx->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_X11_KHR, options.window.x11_display, nullptr);
  if (ctx->display == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(ctx->display, &major, &minor) != EGL_TRUE) return nullptr;
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return nullptr;
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           EGL_WINDOW_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (eglChooseConfig(ctx->display, wanted, &config, 1, &count) != EGL_TRUE || count < 1) return nullptr;
  unsigned long window = options.window.x11_window;
  ctx->surface = eglCreatePlatformWindowSurfaceEXT(ctx->display, config, &window, nullptr);
  if (ctx->surface == EGL_NO_SURFACE) return nullptr;
  ctx->context = create_core_context(ctx->display, config);
  if (ctx->context == EGL_NO_CONTEXT) return nullptr;
  return finish_device(options.label, std::move(ctx), true);
}

}  // namespace lt::app::gpu::gl
