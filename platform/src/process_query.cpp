#include "lt/platform/process_query.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

namespace lt::platform {
namespace {

std::mutex program_argument_lock;
std::optional<std::filesystem::path> program_argument;

std::optional<std::filesystem::path> read_link(const std::string& link) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(link, error);
  if (error || target.empty()) return std::nullopt;
  return target;
}

}  // namespace

std::optional<std::filesystem::path> current_executable_path() { return read_link("/proc/self/exe"); }

void remember_program_argument(const std::string& argument_zero) {
  std::error_code error;
  if (argument_zero.find('/') == std::string::npos) return;  // found on PATH: the kernel's answer serves
  std::filesystem::path absolute = std::filesystem::absolute(argument_zero, error);
  if (error || !std::filesystem::is_regular_file(absolute, error)) return;
  std::lock_guard guard(program_argument_lock);
  program_argument = absolute.lexically_normal();
}

std::optional<std::filesystem::path> started_executable_path() {
  {
    std::lock_guard guard(program_argument_lock);
    if (program_argument) return program_argument;
  }
  return current_executable_path();
}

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
