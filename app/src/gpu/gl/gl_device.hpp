#pragma once
// The OpenGL backend's entry, reached only through the device factory. No GL type here.
#include <memory>

#include "lt/app/gpu/device.hpp"

namespace lt::app::gpu::gl {

// An OpenGL 4.5 core context on an EGL surfaceless display; nothing when EGL or GL refuses.
[[nodiscard]] std::shared_ptr<Device> create_surfaceless_device(const HeadlessDeviceOptions& options);

}  // namespace lt::app::gpu::gl
