#pragma once
// The demo render and the probes as command-line mode handlers (the mode table's handler form):
// arguments from the context (program first, mode second), the program's test-font search, its streams.
#include "lt/app/host/mode_context.hpp"

namespace lt::app::probes {

// "<picture>.png": renders the demo scene to that path.
[[nodiscard]] int demo_render_mode(const ModeContext& context);
// "--blend-probe", "--effect-probe", "--ramp-probe".
[[nodiscard]] int blend_probe_mode(const ModeContext& context);
[[nodiscard]] int effect_probe_mode(const ModeContext& context);
[[nodiscard]] int ramp_probe_mode(const ModeContext& context);

}  // namespace lt::app::probes
