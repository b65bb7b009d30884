#include "lt/platform/unique_fd.hpp"

#include <unistd.h>

namespace lt::platform {

void UniqueFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace lt::platform
