#include <cstdio>

#include "lt/app/host.hpp"

namespace lt::app {

int run_host(std::span<const std::string> args) {
  (void)args;
  std::fputs("usage: lumatrope-host [--ui] [PROJECT.kelverproj]\n", stdout);
  return 0;
}

}  // namespace lt::app
