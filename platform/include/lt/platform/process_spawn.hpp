#pragma once
// Starting outside programs: always an argument array, never a shell string. Standard streams are
// inherited, sent to /dev/null, or connected to pipes the caller owns.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/platform/unique_fd.hpp"
#include "lt/units/result.hpp"

namespace lt::platform {

enum class StreamUse { inherit, null, pipe };

struct SpawnOptions {
  StreamUse input = StreamUse::null;
  StreamUse output = StreamUse::inherit;
  StreamUse error = StreamUse::inherit;
  // A new session: the child has no controlling terminal and leaves with no console of ours.
  bool new_session = false;
  // Variables set (or replaced) in the child's environment; the rest is inherited.
  std::vector<std::pair<std::string, std::string>> environment;
  // Variables removed from the child's environment.
  std::vector<std::string> unset_environment;
  // The child's working folder; ours when none.
  std::optional<std::filesystem::path> working_folder;
};

class ChildProcess {
 public:
  ChildProcess(int pid, UniqueFd input, UniqueFd output, UniqueFd error)
      : pid_(pid), input_(std::move(input)), output_(std::move(output)), error_(std::move(error)) {}
  [[nodiscard]] int pid() const { return pid_; }
  // Pipe ends for the parent; invalid when the stream was not a pipe.
  UniqueFd& input() { return input_; }
  UniqueFd& output() { return output_; }
  UniqueFd& error() { return error_; }
  // Waits for the child. Exit status, or 128 + signal number when a signal ended it.
  [[nodiscard]] Result<int> wait();
  // The exit status when the child has ended (as wait gives it), none while it runs; never waits.
  [[nodiscard]] Result<std::optional<int>> try_wait();
  // Ends the child at once (SIGKILL); an already ended child is no error.
  void kill_now();

 private:
  int pid_;
  UniqueFd input_;
  UniqueFd output_;
  UniqueFd error_;
};

// argv[0] is the program: a path, or a name looked up on PATH.
[[nodiscard]] Result<ChildProcess> spawn_process(const std::vector<std::string>& argv, const SpawnOptions& options);

struct ProcessOutput {
  int exit_code = 0;
  std::string output;
  std::string error;
};

// Runs to completion, feeding `input_text` on standard input and collecting both output streams.
// The first call makes this process ignore SIGPIPE, so a child that stops reading cannot end it.
[[nodiscard]] Result<ProcessOutput> run_process_capturing(const std::vector<std::string>& argv,
                                                          const std::string& input_text,
                                                          const SpawnOptions& options = {});

}  // namespace lt::platform
