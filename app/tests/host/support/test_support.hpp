#pragma once
// Helpers the app tests share: scoped environment changes, scratch folders and running lumatrope-host
// in-process or as the real program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lt/app/host.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/process_spawn.hpp"

namespace lt::app::testing {

// Sets or unsets variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }
  void set(const std::string& name, const std::string& value) {
    save(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    save(name);
    ::unsetenv(name.c_str());
  }

 private:
  void save(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An empty folder of its own under the system temp folder.
inline std::filesystem::path scratch_folder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("lt-app-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  auto written = platform::replace_file_contents(path, text);
  if (!written) throw std::runtime_error(written.error());
}

inline std::string read_text(const std::filesystem::path& path) {
  auto text = platform::read_file_bytes(path);
  return text ? *text : std::string("<unreadable>");
}

struct HostRun {
  int code = 0;
  std::string out;
  std::string err;
};

// Runs lumatrope-host's entry in this process.
inline HostRun run_in_process(const std::vector<std::string>& args, const std::string& input = "") {
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in(input);
  HostRun run;
  run.code = run_host(args, out, err, in);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The built program beside this test program.
inline std::filesystem::path host_program() {
  return platform::current_executable_path().value_or("").parent_path() / "lumatrope-host";
}

// The real program placed in a folder of its own, removed with the folder when the scope ends: the
// sanitizer build is some 200 MB, so it is linked where the file system allows and copied otherwise.
class ProgramCopy {
 public:
  explicit ProgramCopy(const std::string& name) : folder_(scratch_folder(name)), program_(folder_ / "lumatrope-host") {
    std::error_code error;
    std::filesystem::create_hard_link(host_program(), program_, error);
    if (error) std::filesystem::copy_file(host_program(), program_);
  }
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;
  ~ProgramCopy() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  [[nodiscard]] const std::filesystem::path& program() const { return program_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path program_;
};

// Runs the real lumatrope-host with the arguments, in `folder` when given.
inline HostRun run_program(const std::vector<std::string>& args, const std::string& input = "",
                           const platform::SpawnOptions& options = {}) {
  std::vector<std::string> argv{host_program().string()};
  argv.insert(argv.end(), args.begin(), args.end());
  auto result = platform::run_process_capturing(argv, input, options);
  if (!result) return HostRun{-1, "", result.error()};
  return HostRun{result->exit_code, result->output, result->error};
}

}  // namespace lt::app::testing
