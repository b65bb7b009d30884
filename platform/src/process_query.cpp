#include "lt/platform/process_query.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace lt::platform {
namespace {

std::optional<std::filesystem::path> read_link(const std::string& link) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(link, error);
  if (error || target.empty()) return std::nullopt;
  return target;
}

}  // namespace

std::optional<std::filesystem::path> current_executable_path() { return read_link("/proc/self/exe"); }

int current_process_id() { return static_cast<int>(::getpid()); }

bool process_is_alive(int pid) {
  if (pid <= 0) return false;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::optional<std::filesystem::path> process_executable(int pid) {
  if (pid <= 0) return std::nullopt;
  return read_link("/proc/" + std::to_string(pid) + "/exe");
}

}  // namespace lt::platform
