#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>

#include "lt/app/host/dev_console.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/private_temp.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

std::once_flag switch_settled;
std::atomic<bool> console_switch{false};

std::mutex log_path_lock;
std::optional<fs::path> log_path;

std::mutex pause_lock;
bool recording_paused = false;

}  // namespace

void settle_dev_console_switch(std::span<const std::string> args) {
  std::call_once(switch_settled, [&] {
    for (const std::string& argument : args) {
      if (argument == "--dev") console_switch = true;
    }
  });
}

bool dev_console_requested() { return console_switch.load(); }

void open_dev_console_log() {
  auto folder = platform::private_temp_folder();
  if (!folder) return;
  const fs::path dev_folder = *folder / "lumatrope-dev";
  std::error_code error;
  fs::create_directory(dev_folder, error);
  fs::permissions(dev_folder, fs::perms::owner_all, error);
  std::lock_guard guard(log_path_lock);
  log_path = dev_folder / "console.log";
}

std::optional<fs::path> dev_console_log_path() {
  std::lock_guard guard(log_path_lock);
  return log_path;
}

std::string console_log_line(std::string_view name, const Json& args, bool accepted, std::string_view reply) {
  std::string line = "cmd " + std::string(name);
  if (args.is_object() && !args.empty()) line += " " + compact_json_text(args);
  if (!accepted) {
    line += "   - REFUSED: " + std::string(reply);
  } else if (!reply.empty()) {
    line += "   - " + std::string(reply);
  }
  return line;
}

void log_console_command(std::string_view name, const Json& args, bool accepted, std::string_view reply) {
  if (!dev_console_requested()) return;
  std::lock_guard guard(log_path_lock);
  if (!log_path) return;
  auto file = platform::open_private_file(*log_path, O_WRONLY | O_CREAT | O_APPEND);
  if (!file) return;
  (void)platform::write_all(file->get(), console_log_line(name, args, accepted, reply) + "\n");
}

bool set_command_recording_paused(bool paused) {
  std::lock_guard guard(pause_lock);
  return std::exchange(recording_paused, paused);
}

bool command_recording_paused() {
  std::lock_guard guard(pause_lock);
  return recording_paused;
}

Channel<std::string>& dev_console_lines() {
  static Channel<std::string> lines;
  return lines;
}

void start_dev_console(std::ostream& out) {
  if (!dev_console_requested()) return;
  open_dev_console_log();
  // The reader lives until standard input ends; it never stops the editor.
  std::thread([] {
    std::string line;
    while (std::getline(std::cin, line)) dev_console_lines().send(line + "\n");
  }).detach();
  out << "dev channel open - try: commands \u00b7 state \u00b7 cmd view.path\n";
  out.flush();
}

}  // namespace lt::app
