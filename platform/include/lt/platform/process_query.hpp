#pragma once
// Questions about processes, answered from /proc and kill(pid, 0).
#include <filesystem>
#include <optional>

namespace lt::platform {

// The running executable as the system names it (/proc/self/exe, links resolved by the kernel).
[[nodiscard]] std::optional<std::filesystem::path> current_executable_path();
[[nodiscard]] int current_process_id();
// True while a process with that id exists (also one owned by another user).
[[nodiscard]] bool process_is_alive(int pid);
// The executable of another process; none when it has ended or may not be read.
[[nodiscard]] std::optional<std::filesystem::path> process_executable(int pid);

}  // namespace lt::platform
