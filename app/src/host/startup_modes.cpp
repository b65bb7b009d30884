#include "lt/app/host/startup_modes.hpp"

#include <ostream>

#include "lt/app/host/build_identity.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

int run_version_json(const ModeContext& context) {
  context.out << compact_json_text(app_version_info()) << "\n";
  return kExitDone;
}

int run_update_hook(const ModeContext&) { return kExitDone; }

}  // namespace lt::app
