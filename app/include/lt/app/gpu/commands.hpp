#pragma once
// Recorded GPU work. An encoder records passes and copies; nothing reaches the GPU until the finished
// command buffer is submitted, so work recorded earlier but submitted later runs after a direct write.
//
// Render pass call order (checked in debug builds):
//   begin_render_pass → set_pipeline → set_bind_group → [set_vertex_buffer, set_index_buffer, set_scissor]
//   → draw / draw_indexed (repeatable, state may change between draws) → end.
// Only one pass is open at a time; a copy while a pass is open is a programming error.
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "lt/app/gpu/resources.hpp"

namespace lt::app::gpu {

struct ScissorRect {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct TimestampWrites {
  QuerySet query_set;
  uint32_t begin_index = 0;
  uint32_t end_index = 0;
};

struct ColourAttachment {
  TextureView view;
  std::optional<TextureView> resolve_target;
  bool clear = false;  // false: load
  std::array<float, 4> clear_colour{0, 0, 0, 0};
  bool store = true;  // false: discard the samples (the resolve is kept)
};

struct RenderPassDesc {
  std::string label;
  ColourAttachment colour;
  std::optional<TimestampWrites> timestamps;
  // When set, the pass touches only this rectangle: the clear, every draw (scissors are cut to it)
  // and the resolve. Pixels outside keep what they held.
  std::optional<ScissorRect> area;
};

struct SetPipeline {
  RenderPipeline pipeline;
};
struct SetBindGroup {
  BindGroup group;
};
struct SetVertexBuffer {
  Buffer buffer;
};
struct SetIndexBuffer {
  Buffer buffer;  // u32 indices
};
struct SetScissor {
  ScissorRect rect;
};
struct Draw {
  uint32_t vertex_count = 0;
  uint32_t instance_count = 1;
};
struct DrawIndexed {
  uint32_t first_index = 0;
  uint32_t index_count = 0;
  int32_t base_vertex = 0;
  uint32_t instance_count = 1;
};
using RenderCommand =
    std::variant<SetPipeline, SetBindGroup, SetVertexBuffer, SetIndexBuffer, SetScissor, Draw, DrawIndexed>;

struct RenderPassRecord {
  RenderPassDesc desc;
  std::vector<RenderCommand> commands;
};

struct ComputeDispatch {
  ComputePipeline pipeline;
  BindGroup group;
  std::array<uint32_t, 3> workgroups{1, 1, 1};
};

struct CopyTextureToBuffer {
  Texture texture;
  uint32_t mip = 0;
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  Buffer buffer;
  uint64_t offset = 0;
  uint32_t bytes_per_row = 0;  // a multiple of 256
};

// The same rectangle of level 0 from one texture to another of the same format.
struct CopyTextureToTexture {
  Texture source;
  Texture destination;
  ScissorRect rect;
};

struct CopyBufferToBuffer {
  Buffer source;
  uint64_t source_offset = 0;
  Buffer destination;
  uint64_t destination_offset = 0;
  uint64_t size = 0;
};

struct ResolveQueries {
  QuerySet query_set;
  uint32_t first = 0;
  uint32_t count = 0;
  Buffer destination;  // u64 ticks
  uint64_t offset = 0;
};

using Command = std::variant<RenderPassRecord, ComputeDispatch, CopyTextureToBuffer, CopyTextureToTexture,
                             CopyBufferToBuffer, ResolveQueries>;

struct CommandBuffer {
  std::string label;
  std::vector<Command> commands;
};

class CommandEncoder;

// Borrowed from its encoder for the length of one pass; end() hands the pass back.
class RenderPassEncoder {
 public:
  RenderPassEncoder(RenderPassEncoder&&) = delete;
  void set_pipeline(const RenderPipeline& pipeline);
  void set_bind_group(BindGroup group);
  void set_vertex_buffer(const Buffer& buffer);
  void set_index_buffer(const Buffer& buffer);
  void set_scissor(ScissorRect rect);
  void draw(uint32_t vertex_count, uint32_t instance_count = 1);
  void draw_indexed(uint32_t index_count, uint32_t first_index = 0, int32_t base_vertex = 0,
                    uint32_t instance_count = 1);
  void end();

 private:
  friend class CommandEncoder;
  explicit RenderPassEncoder(CommandEncoder& owner) : owner_(owner) {}
  RenderPassRecord& record();
  CommandEncoder& owner_;
  bool has_pipeline_ = false;
  bool has_bind_group_ = false;
  bool ended_ = false;
};

class CommandEncoder {
 public:
  explicit CommandEncoder(std::string label = {}) { buffer_.label = std::move(label); }
  CommandEncoder(CommandEncoder&&) = default;
  CommandEncoder& operator=(CommandEncoder&&) = default;

  [[nodiscard]] RenderPassEncoder begin_render_pass(RenderPassDesc desc);
  void dispatch(ComputeDispatch dispatch);
  void copy_texture_to_buffer(CopyTextureToBuffer copy);
  void copy_buffer_to_buffer(CopyBufferToBuffer copy);
  void copy_texture_to_texture(CopyTextureToTexture copy);
  void resolve_queries(ResolveQueries resolve);
  [[nodiscard]] size_t pass_count() const;
  [[nodiscard]] CommandBuffer finish() &&;

 private:
  friend class RenderPassEncoder;
  CommandBuffer buffer_;
  bool pass_open_ = false;
};

}  // namespace lt::app::gpu
