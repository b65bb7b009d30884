#pragma once
// GPU resources as the renderer sees them: plain descriptions plus opaque, shared handles.
// A handle keeps its GPU object alive; the object is released with the last handle.
// No graphics-API type appears here: the backend subclasses the opaque objects.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace lt::app::gpu {

enum class TextureFormat : uint8_t {
  Rgba16Float,     // 8 bytes a texel; every render target
  Rgba8UnormSrgb,  // gradient ramps: stored sRGB, sampled linear
  Rgba8Unorm,
  R8Unorm,  // glyph coverage
};
[[nodiscard]] uint32_t bytes_per_texel(TextureFormat format);

// Usage bits of buffers, numbered as the renderer's callers spell them.
namespace buffer_usage {
inline constexpr uint32_t map_read = 0x1;
inline constexpr uint32_t copy_src = 0x4;
inline constexpr uint32_t copy_dst = 0x8;
inline constexpr uint32_t index = 0x10;
inline constexpr uint32_t vertex = 0x20;
inline constexpr uint32_t uniform = 0x40;
inline constexpr uint32_t storage = 0x80;
inline constexpr uint32_t query_resolve = 0x200;
}  // namespace buffer_usage

namespace texture_usage {
inline constexpr uint32_t copy_src = 0x1;
inline constexpr uint32_t copy_dst = 0x2;
inline constexpr uint32_t texture_binding = 0x4;
inline constexpr uint32_t render_attachment = 0x10;
}  // namespace texture_usage

struct TextureDesc {
  std::string label;
  uint32_t width = 1;
  uint32_t height = 1;
  uint32_t mip_levels = 1;
  uint32_t samples = 1;  // 1 or 4
  TextureFormat format = TextureFormat::Rgba16Float;
  uint32_t usage = 0;
};

// Backend objects; only the backend knows what is inside.
class TextureObject {
 public:
  TextureObject(TextureDesc desc, uint64_t id) : desc_(std::move(desc)), id_(id) {}
  virtual ~TextureObject() = default;
  TextureObject(const TextureObject&) = delete;
  TextureObject& operator=(const TextureObject&) = delete;
  [[nodiscard]] const TextureDesc& desc() const { return desc_; }
  // Process-unique, never reused: the identity the renderer keys per-target state by.
  [[nodiscard]] uint64_t id() const { return id_; }

 private:
  TextureDesc desc_;
  uint64_t id_;
};

class BufferObject {
 public:
  BufferObject(std::string label, uint64_t size, uint32_t usage)
      : label_(std::move(label)), size_(size), usage_(usage) {}
  virtual ~BufferObject() = default;
  BufferObject(const BufferObject&) = delete;
  BufferObject& operator=(const BufferObject&) = delete;
  [[nodiscard]] const std::string& label() const { return label_; }
  [[nodiscard]] uint64_t size() const { return size_; }
  [[nodiscard]] uint32_t usage() const { return usage_; }

 private:
  std::string label_;
  uint64_t size_;
  uint32_t usage_;
};

class SamplerObject {
 public:
  virtual ~SamplerObject() = default;
};

class QuerySetObject {
 public:
  explicit QuerySetObject(uint32_t count) : count_(count) {}
  virtual ~QuerySetObject() = default;
  [[nodiscard]] uint32_t count() const { return count_; }

 private:
  uint32_t count_;
};

class PipelineObject {
 public:
  explicit PipelineObject(std::string label) : label_(std::move(label)) {}
  virtual ~PipelineObject() = default;
  [[nodiscard]] const std::string& label() const { return label_; }

 private:
  std::string label_;
};

using Texture = std::shared_ptr<const TextureObject>;
using Buffer = std::shared_ptr<const BufferObject>;
using Sampler = std::shared_ptr<const SamplerObject>;
using QuerySet = std::shared_ptr<const QuerySetObject>;
using RenderPipeline = std::shared_ptr<const PipelineObject>;
using ComputePipeline = std::shared_ptr<const PipelineObject>;

// A range of mip levels of one texture. A view of level 0 alone is what passes draw into.
struct TextureView {
  Texture texture;
  uint32_t base_mip = 0;
  uint32_t mip_count = 1;
  [[nodiscard]] uint32_t width() const;
  [[nodiscard]] uint32_t height() const;
  [[nodiscard]] bool operator==(const TextureView& other) const {
    return texture == other.texture && base_mip == other.base_mip && mip_count == other.mip_count;
  }
};
[[nodiscard]] TextureView whole_view(const Texture& texture);
[[nodiscard]] TextureView level_view(const Texture& texture, uint32_t level);

struct SamplerDesc {
  std::string label;
  bool linear = true;  // magnification and minification; mip selection is always nearest
  float lod_min = 0.0f;
  float lod_max = 32.0f;
  bool transparent_border = false;  // reads outside the texture give (0, 0, 0, 0) instead of the edge
};

enum class BlendState : uint8_t { Replace, PremultipliedOver };

struct VertexAttribute {
  uint32_t location = 0;
  uint32_t components = 2;  // f32 components
  uint32_t offset = 0;
};
struct VertexLayout {
  uint32_t stride = 0;  // 0: no vertex buffer
  std::vector<VertexAttribute> attributes;
};

// A texture binding sampled through the sampler at another binding (separate in the design, combined in GLSL).
struct SamplerPairing {
  uint32_t texture_binding = 0;
  uint32_t sampler_binding = 0;
};

struct RenderPipelineDesc {
  std::string label;
  std::string vertex_source;
  std::string fragment_source;
  VertexLayout vertex_layout;
  uint32_t samples = 1;
  BlendState blend = BlendState::Replace;
  std::vector<SamplerPairing> samplers;
};

struct ComputePipelineDesc {
  std::string label;
  std::string source;
};

struct BufferBinding {
  Buffer buffer;
  uint64_t offset = 0;
  uint64_t size = 0;  // 0: to the end
};
using BindingResource = std::variant<BufferBinding, TextureView, Sampler>;
struct BindGroupEntry {
  uint32_t binding = 0;
  BindingResource resource;
};
// Group 0 of a pipeline: bindings are the numbers the shader declares.
struct BindGroup {
  std::string label;
  std::vector<BindGroupEntry> entries;
};

struct DeviceLimits {
  uint32_t max_texture_dimension_2d = 8192;
  uint64_t max_storage_buffer_binding_size = 134217728;
  uint64_t max_buffer_size = 268435456;
};

enum class DeviceType : uint8_t { Other, IntegratedGpu, DiscreteGpu, VirtualGpu, Cpu };
[[nodiscard]] const char* device_type_name(DeviceType type);

struct AdapterInfo {
  std::string name;
  DeviceType type = DeviceType::Other;
  std::string backend = "Gl";
};

}  // namespace lt::app::gpu
