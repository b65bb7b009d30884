// The only file that reaches the concrete backend.
#include "gpu/gl/gl_device.hpp"
#include "lt/app/gpu/device.hpp"

namespace lt::app::gpu {

std::shared_ptr<Device> create_headless_device(const HeadlessDeviceOptions& options) {
  return gl::create_surfaceless_device(options);
}

std::shared_ptr<Device> create_window_device(const WindowDeviceOptions& options) {
  return gl::create_x11_window_device(options);
}

}  // namespace lt::app::gpu
