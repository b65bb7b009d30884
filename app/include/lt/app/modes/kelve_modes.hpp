#pragma once
// The kelve modes: compile one composition of a project into its payload (with its displacement
// maps beside it), turn a payload into an After Effects plan or into Fusion tool text, and bake the maps
// an After Effects plan asks for.
#include "lt/app/host/mode_context.hpp"

namespace lt::app {

[[nodiscard]] int run_kelve_compile(const ModeContext& context);  // --kelve, --compile
[[nodiscard]] int run_fusion_compile(const ModeContext& context);  // --fusion
[[nodiscard]] int run_ae_bake(const ModeContext& context);        // --ae-bake
[[nodiscard]] int run_ae_plan(const ModeContext& context);        // --ae-plan

}  // namespace lt::app
