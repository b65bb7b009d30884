#include <ostream>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/app/persistence/stored_io.hpp"

namespace lt::app {

int run_stored_conversion(const ModeContext& context) {
  const std::string mode(context.first());
  if (context.args.size() < 4) {
    context.err << "usage: " << mode << " <in> <out>\n";
    return kExitUsage;
  }
  const std::string& output = context.args[3];
  auto converted = convert_scene_file(context.args[2], output, mode == "--to-v2");
  if (!converted) {
    context.err << converted.error() << "\n";
    return kExitUsage;
  }
  context.out << "wrote " << output << "\n";
  return kExitDone;
}

}  // namespace lt::app
