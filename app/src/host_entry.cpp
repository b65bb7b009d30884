#include <iostream>
#include <vector>

#include "lt/app/host.hpp"
#include "lt/app/host/crash_log.hpp"
#include "lt/app/host/dev_console.hpp"
#include "lt/app/host/install_channel.hpp"
#include "lt/app/host/mode_table.hpp"

namespace lt::app {

int run_host(std::span<const std::string> args) { return run_host(args, std::cout, std::cerr, std::cin); }

int run_host(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::istream& in) {
  std::vector<std::string> whole{"lumatrope-host"};
  whole.insert(whole.end(), args.begin(), args.end());
  try {
    if (auto refusal = apply_install_channel(whole)) {
      err << *refusal << "\n";
      return kExitUsage;
    }
    pin_packaged_state_folders();
    install_crash_log_hook();
    // The application identity and the console attach are Windows services with nothing to do here:
    // standard streams already belong to whoever started us.
    settle_dev_console_switch(whole);
    return dispatch_first_argument(ModeContext{whole, out, err, in});
  } catch (...) {
    out.flush();
    return report_fatal_error(err);
  }
}

}  // namespace lt::app
