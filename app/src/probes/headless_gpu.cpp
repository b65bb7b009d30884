#include "lt/app/probes/headless_gpu.hpp"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "lt/app/gpu/device.hpp"

namespace lt::app::probes {

std::unique_ptr<render::Renderer> create_headless_gpu(std::span<const std::string> process_args, std::ostream& out) {
  auto device = gpu::create_headless_device({"lumatrope shot"});
  if (!device) return nullptr;
  if (std::find(process_args.begin(), process_args.end(), "--e90-bench") != process_args.end()) {
    out << "E90 ADAPTER " << device->adapter().name << " (" << gpu::device_type_name(device->adapter().type) << ", "
        << device->adapter().backend << "), max storage binding "
        << (device->limits().max_storage_buffer_binding_size >> 20) << " MB\n";
  }
  auto renderer = render::create_render_pipelines(std::move(device));
  if (!renderer) return nullptr;
  return std::move(*renderer);
}

std::unique_ptr<render::Renderer> create_headless_gpu() {
  std::ostringstream ignored;
  return create_headless_gpu({}, ignored);
}

}  // namespace lt::app::probes
