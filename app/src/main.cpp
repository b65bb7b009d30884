#include <string>
#include <vector>

#include "lt/app/host.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return lt::app::run_host(args);
}
