#include "compile_args.hpp"

namespace lt::app::kelve {

// Parameter links reach the payload through the wire export; until it plans a clip's wires, a
// linked clip compiles as it stands, like any other.
Compiled compile_object(const engine::ClipModel& clip, const CompileArgs& args) { return compile_layer(clip, args); }

}  // namespace lt::app::kelve
