#pragma once
// A renderer without a window: device, queue and every pipeline. Each call makes a new device; the
// caller owns the renderer, which belongs to one thread at a time.
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

#include "lt/app/render/renderer.hpp"

namespace lt::app::probes {

// Nothing when no adapter or device answers (nothing is printed then). With "--e90-bench" among the
// process arguments one "E90 ADAPTER ..." line goes to `out` first.
[[nodiscard]] std::unique_ptr<render::Renderer> create_headless_gpu(std::span<const std::string> process_args,
                                                                    std::ostream& out);
[[nodiscard]] std::unique_ptr<render::Renderer> create_headless_gpu();

}  // namespace lt::app::probes
