#pragma once
// The OpenGL backend's entry, reached only through the device factory. No GL type here.
#include <memory>

#include "lt/app/gpu/device.hpp"

namespace lt::app::gpu::gl {

// An OpenGL 4.5 core context on an EGL surfaceless display; nothing when EGL or GL refuses.
[[nodiscard]] std::shared_ptr<Device> create_surfaceless_device(const HeadlessDeviceOptions& options);

// An OpenGL 4.5 core context drawing into an X11 window through EGL; nothing when refused.
[[nodiscard]] std::shared_ptr<Device> create_x11_window_device(const WindowDeviceOptions& options);

}  // namespace lt::app::gpu::gl
