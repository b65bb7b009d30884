#include "lt/app/gpu/device.hpp"

#include <algorithm>
#include <cassert>

namespace lt::app::gpu {

uint32_t bytes_per_texel(TextureFormat format) {
  switch (format) {
    case TextureFormat::Rgba16Float:
      return 8;
    case TextureFormat::Rgba8UnormSrgb:
    case TextureFormat::Rgba8Unorm:
      return 4;
    case TextureFormat::R8Unorm:
      return 1;
  }
  return 4;
}

const char* device_type_name(DeviceType type) {
  switch (type) {
    case DeviceType::Other:
      return "Other";
    case DeviceType::IntegratedGpu:
      return "IntegratedGpu";
    case DeviceType::DiscreteGpu:
      return "DiscreteGpu";
    case DeviceType::VirtualGpu:
      return "VirtualGpu";
    case DeviceType::Cpu:
      return "Cpu";
  }
  return "Other";
}

uint32_t TextureView::width() const { return texture ? std::max(1u, texture->desc().width >> base_mip) : 0; }
uint32_t TextureView::height() const { return texture ? std::max(1u, texture->desc().height >> base_mip) : 0; }

TextureView whole_view(const Texture& texture) { return TextureView{texture, 0, texture->desc().mip_levels}; }
TextureView level_view(const Texture& texture, uint32_t level) { return TextureView{texture, level, 1}; }

Texture Device::create_texture(const TextureDesc& desc) {
  TextureDesc checked = desc;
  checked.width = std::max(1u, desc.width);
  checked.height = std::max(1u, desc.height);
  checked.mip_levels = std::max(1u, desc.mip_levels);
  checked.samples = desc.samples >= 4 ? 4 : 1;
  const uint32_t limit = limits_.max_texture_dimension_2d;
  if (checked.width > limit || checked.height > limit) {
    note_error("texture \"" + desc.label + "\" exceeds the device's largest 2D size");
    checked.width = std::min(checked.width, limit);
    checked.height = std::min(checked.height, limit);
  }
  return do_create_texture(checked);
}

Buffer Device::create_buffer(const BufferDesc& desc, std::span<const std::byte> initial) {
  assert(initial.empty() || initial.size() <= desc.size);
  BufferDesc checked = desc;
  checked.size = std::max<uint64_t>(desc.size, 4);
  return do_create_buffer(checked, initial);
}

Sampler Device::create_sampler(const SamplerDesc& desc) { return do_create_sampler(desc); }

Result<RenderPipeline> Device::create_render_pipeline(const RenderPipelineDesc& desc) {
  if (desc.vertex_source.empty() || desc.fragment_source.empty()) {
    return failure("pipeline \"" + desc.label + "\" has no shader text");
  }
  return do_create_render_pipeline(desc);
}

Result<ComputePipeline> Device::create_compute_pipeline(const ComputePipelineDesc& desc) {
  if (desc.source.empty()) {
    return failure("pipeline \"" + desc.label + "\" has no shader text");
  }
  return do_create_compute_pipeline(desc);
}

QuerySet Device::create_timestamp_queries(uint32_t count) {
  if (!timestamps_ || count == 0) {
    return nullptr;
  }
  return do_create_timestamp_queries(count);
}

void Device::write_texture(const Texture& texture, uint32_t mip, std::span<const std::byte> bytes,
                           uint32_t bytes_per_row, uint32_t width, uint32_t height) {
  assert(texture && mip < texture->desc().mip_levels && "write into a missing mip level");
  const uint64_t needed = uint64_t{bytes_per_row} * height;
  if (bytes.size() < needed || bytes_per_row < width * bytes_per_texel(texture->desc().format)) {
    note_error("texture write of \"" + texture->desc().label + "\" has too few bytes");
    return;
  }
  do_write_texture(texture, mip, bytes, bytes_per_row, width, height);
}

void Device::write_buffer(const Buffer& buffer, uint64_t offset, std::span<const std::byte> bytes) {
  if (!buffer || offset + bytes.size() > buffer->size()) {
    note_error("buffer write past the end");
    return;
  }
  do_write_buffer(buffer, offset, bytes);
}

uint64_t Device::submit(CommandBuffer commands) {
  do_submit(commands);
  return ++submissions_;
}

void Device::map_read_async(const Buffer& buffer, uint64_t offset, uint64_t size, MapCallback done) {
  if (!buffer || (buffer->usage() & buffer_usage::map_read) == 0 || offset + size > buffer->size()) {
    note_error("map of a buffer that cannot be read");
    pending_maps_.push_back(PendingMap{nullptr, 0, 0, std::move(done)});
    return;
  }
  pending_maps_.push_back(PendingMap{buffer, offset, size, std::move(done)});
}

bool Device::poll(bool wait) {
  bool ok = true;
  if (wait) {
    ok = do_finish();
  } else if (!pending_maps_.empty() && !do_work_done()) {
    return true;
  }
  std::vector<PendingMap> ready;
  ready.swap(pending_maps_);
  for (PendingMap& map : ready) {
    if (!map.buffer) {
      if (map.done) map.done(false);
      continue;
    }
    MappedRange range;
    range.buffer = map.buffer.get();
    do_map_read(map.buffer, map.offset, map.size, range.bytes);
    std::erase_if(mapped_, [&](const MappedRange& r) { return r.buffer == range.buffer; });
    mapped_.push_back(std::move(range));
    if (map.done) map.done(true);
  }
  return ok;
}

std::span<const std::byte> Device::mapped_range(const Buffer& buffer) const {
  for (const MappedRange& range : mapped_) {
    if (range.buffer == buffer.get()) return range.bytes;
  }
  return {};
}

void Device::unmap(const Buffer& buffer) {
  std::erase_if(mapped_, [&](const MappedRange& r) { return r.buffer == buffer.get(); });
}

std::optional<std::string> Device::take_error() {
  std::optional<std::string> error;
  error.swap(first_error_);
  return error;
}

bool Device::is_lost() { return do_is_lost(); }

void Device::present(const Texture& frame) {
  if (!window_) {
    note_error("present on a device without a window");
    return;
  }
  if (!frame) return;
  do_present(frame);
}

void Device::note_error(std::string text) {
  if (!first_error_) first_error_ = std::move(text);
}

// ---- recording ----

RenderPassEncoder CommandEncoder::begin_render_pass(RenderPassDesc desc) {
  assert(!pass_open_ && "a render pass is already open");
  pass_open_ = true;
  buffer_.commands.emplace_back(RenderPassRecord{std::move(desc), {}});
  return RenderPassEncoder(*this);
}

void CommandEncoder::dispatch(ComputeDispatch dispatch) {
  assert(!pass_open_ && "dispatch while a render pass is open");
  buffer_.commands.emplace_back(std::move(dispatch));
}

void CommandEncoder::copy_texture_to_buffer(CopyTextureToBuffer copy) {
  assert(!pass_open_ && "copy while a render pass is open");
  assert(copy.bytes_per_row % 256 == 0 && "copy rows must be 256-byte aligned");
  buffer_.commands.emplace_back(std::move(copy));
}

void CommandEncoder::copy_buffer_to_buffer(CopyBufferToBuffer copy) {
  assert(!pass_open_ && "copy while a render pass is open");
  buffer_.commands.emplace_back(std::move(copy));
}

void CommandEncoder::copy_texture_to_texture(CopyTextureToTexture copy) {
  assert(!pass_open_ && "copy while a render pass is open");
  buffer_.commands.emplace_back(std::move(copy));
}

void CommandEncoder::resolve_queries(ResolveQueries resolve) {
  assert(!pass_open_ && "resolve while a render pass is open");
  buffer_.commands.emplace_back(std::move(resolve));
}

size_t CommandEncoder::pass_count() const { return buffer_.commands.size(); }

CommandBuffer CommandEncoder::finish() && {
  assert(!pass_open_ && "finish with an open render pass");
  return std::move(buffer_);
}

RenderPassRecord& RenderPassEncoder::record() {
  assert(!ended_ && "render pass used after end()");
  return std::get<RenderPassRecord>(owner_.buffer_.commands.back());
}

void RenderPassEncoder::set_pipeline(const RenderPipeline& pipeline) {
  record().commands.emplace_back(SetPipeline{pipeline});
  has_pipeline_ = true;
}

void RenderPassEncoder::set_bind_group(BindGroup group) {
  assert(has_pipeline_ && "set_bind_group before set_pipeline");
  record().commands.emplace_back(SetBindGroup{std::move(group)});
  has_bind_group_ = true;
}

void RenderPassEncoder::set_vertex_buffer(const Buffer& buffer) {
  record().commands.emplace_back(SetVertexBuffer{buffer});
}
void RenderPassEncoder::set_index_buffer(const Buffer& buffer) {
  record().commands.emplace_back(SetIndexBuffer{buffer});
}
void RenderPassEncoder::set_scissor(ScissorRect rect) { record().commands.emplace_back(SetScissor{rect}); }

void RenderPassEncoder::draw(uint32_t vertex_count, uint32_t instance_count) {
  assert(has_pipeline_ && has_bind_group_ && "draw before pipeline and bind group");
  record().commands.emplace_back(Draw{vertex_count, instance_count});
}

void RenderPassEncoder::draw_indexed(uint32_t index_count, uint32_t first_index, int32_t base_vertex,
                                     uint32_t instance_count) {
  assert(has_pipeline_ && has_bind_group_ && "draw before pipeline and bind group");
  record().commands.emplace_back(DrawIndexed{first_index, index_count, base_vertex, instance_count});
}

void RenderPassEncoder::end() {
  assert(!ended_ && "render pass ended twice");
  ended_ = true;
  owner_.pass_open_ = false;
}

}  // namespace lt::app::gpu
