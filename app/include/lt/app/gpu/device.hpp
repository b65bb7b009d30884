#pragma once
// The one GPU interface of the editor: a device with its queue. Public methods check their inputs
// and state; the private virtuals do the API work in the backend (one backend: OpenGL 4.5 core).
//
// Threading: a device is used by one thread at a time; each call makes its context current on the
// calling thread, so several devices may live in one thread.
// Errors: API errors are collected, never thrown; take_error() hands the first one out.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/app/gpu/commands.hpp"
#include "lt/app/gpu/resources.hpp"
#include "lt/units/result.hpp"

namespace lt::app::gpu {

struct BufferDesc {
  std::string label;
  uint64_t size = 0;
  uint32_t usage = 0;
};

// Completion of an asynchronous buffer map: true when the bytes are readable through mapped_range().
using MapCallback = std::function<void(bool ok)>;

class Device {
 public:
  virtual ~Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  [[nodiscard]] const AdapterInfo& adapter() const { return adapter_; }
  [[nodiscard]] const DeviceLimits& limits() const { return limits_; }
  [[nodiscard]] bool has_timestamp_queries() const { return timestamps_; }
  [[nodiscard]] const std::string& label() const { return label_; }
  // The queue's timestamp period: nanoseconds per tick.
  [[nodiscard]] float timestamp_period() const { return 1.0f; }

  [[nodiscard]] Texture create_texture(const TextureDesc& desc);
  [[nodiscard]] Buffer create_buffer(const BufferDesc& desc, std::span<const std::byte> initial = {});
  [[nodiscard]] Sampler create_sampler(const SamplerDesc& desc);
  [[nodiscard]] Result<RenderPipeline> create_render_pipeline(const RenderPipelineDesc& desc);
  [[nodiscard]] Result<ComputePipeline> create_compute_pipeline(const ComputePipelineDesc& desc);
  [[nodiscard]] QuerySet create_timestamp_queries(uint32_t count);

  // Queue writes take effect before any later submission.
  void write_texture(const Texture& texture, uint32_t mip, std::span<const std::byte> bytes, uint32_t bytes_per_row,
                     uint32_t width, uint32_t height);
  void write_buffer(const Buffer& buffer, uint64_t offset, std::span<const std::byte> bytes);
  // Runs the recorded work in order; returns the submission's index.
  uint64_t submit(CommandBuffer commands);
  [[nodiscard]] uint64_t last_submission() const { return submissions_; }

  // Asks for the range to be readable; the callback runs inside a later poll().
  void map_read_async(const Buffer& buffer, uint64_t offset, uint64_t size, MapCallback done);
  // Runs finished map callbacks. With wait, blocks until all submitted work is done first.
  // Returns false when the device reports an error while waiting.
  bool poll(bool wait);
  [[nodiscard]] std::span<const std::byte> mapped_range(const Buffer& buffer) const;
  void unmap(const Buffer& buffer);

  // Shows level 0 of the frame in the window (rows from the top) and swaps buffers. A device without a
  // window records an error instead.
  void present(const Texture& frame);
  [[nodiscard]] bool has_window() const { return window_; }

  // The first API error since the last call, with the failing call's text.
  [[nodiscard]] std::optional<std::string> take_error();
  [[nodiscard]] bool is_lost();

 protected:
  Device(std::string label, AdapterInfo adapter, DeviceLimits limits, bool timestamps)
      : label_(std::move(label)), adapter_(std::move(adapter)), limits_(limits), timestamps_(timestamps) {}
  void note_error(std::string text);
  void set_has_window(bool window) { window_ = window; }
  [[nodiscard]] uint64_t next_object_id() { return ++object_ids_; }

 private:
  virtual Texture do_create_texture(const TextureDesc& desc) = 0;
  virtual Buffer do_create_buffer(const BufferDesc& desc, std::span<const std::byte> initial) = 0;
  virtual Sampler do_create_sampler(const SamplerDesc& desc) = 0;
  virtual Result<RenderPipeline> do_create_render_pipeline(const RenderPipelineDesc& desc) = 0;
  virtual Result<ComputePipeline> do_create_compute_pipeline(const ComputePipelineDesc& desc) = 0;
  virtual QuerySet do_create_timestamp_queries(uint32_t count) = 0;
  virtual void do_write_texture(const Texture& texture, uint32_t mip, std::span<const std::byte> bytes,
                                uint32_t bytes_per_row, uint32_t width, uint32_t height) = 0;
  virtual void do_write_buffer(const Buffer& buffer, uint64_t offset, std::span<const std::byte> bytes) = 0;
  virtual void do_submit(const CommandBuffer& commands) = 0;
  virtual void do_map_read(const Buffer& buffer, uint64_t offset, uint64_t size, std::vector<std::byte>& out) = 0;
  virtual bool do_finish() = 0;
  // True when every submission so far has completed, without waiting.
  virtual bool do_work_done() = 0;
  virtual bool do_is_lost() = 0;
  virtual void do_present(const Texture& frame) = 0;

  struct PendingMap {
    Buffer buffer;
    uint64_t offset = 0;
    uint64_t size = 0;
    MapCallback done;
  };
  struct MappedRange {
    const BufferObject* buffer = nullptr;
    std::vector<std::byte> bytes;
  };

  std::string label_;
  AdapterInfo adapter_;
  DeviceLimits limits_;
  bool timestamps_ = false;
  bool window_ = false;
  uint64_t submissions_ = 0;
  uint64_t object_ids_ = 0;
  std::vector<PendingMap> pending_maps_;
  std::vector<MappedRange> mapped_;
  std::optional<std::string> first_error_;
};

struct HeadlessDeviceOptions {
  std::string label = "lumatrope shot";
};

// A device without a window (an EGL surfaceless context): hardware when one answers, else the
// software adapter. Nothing when no adapter or context can be made.
[[nodiscard]] std::shared_ptr<Device> create_headless_device(const HeadlessDeviceOptions& options = {});

// The editor window as the window library reports it: an X11 display connection and window.
struct NativeWindow {
  void* x11_display = nullptr;
  unsigned long x11_window = 0;
};

struct WindowDeviceOptions {
  std::string label = "lumatrope window";
  NativeWindow window;
};

// A device drawing into an on-screen window (EGL on the window's X11 display); nothing when the
// window system or GL refuses. Frames are rendered to textures and shown with present().
[[nodiscard]] std::shared_ptr<Device> create_window_device(const WindowDeviceOptions& options);

}  // namespace lt::app::gpu
