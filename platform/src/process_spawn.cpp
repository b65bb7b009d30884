#include "lt/platform/process_spawn.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "lt/platform/system_error.hpp"

extern char** environ;

namespace lt::platform {
namespace {

struct PipePair {
  UniqueFd read_end;
  UniqueFd write_end;
};

Result<PipePair> make_pipe() {
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) return failure(system_error_text(errno));
  return PipePair{UniqueFd(ends[0]), UniqueFd(ends[1])};
}

std::vector<std::string> child_environment(const SpawnOptions& options) {
  std::vector<std::string> entries;
  auto replaced = [&](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    const bool set_again = std::any_of(options.environment.begin(), options.environment.end(),
                                       [&](const auto& pair) { return pair.first == name; });
    const bool removed = std::find(options.unset_environment.begin(), options.unset_environment.end(), name) !=
                         options.unset_environment.end();
    return set_again || removed;
  };
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (!replaced(*entry)) entries.emplace_back(*entry);
  }
  for (const auto& [name, value] : options.environment) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  posix_spawn_file_actions_t* actions() { return &actions_; }
  posix_spawnattr_t* attributes() { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
};

}  // namespace

Result<ChildProcess> spawn_process(const std::vector<std::string>& argv, const SpawnOptions& options) {
  if (argv.empty() || argv.front().empty()) return failure("no program to start");
  SpawnSetup setup;
  UniqueFd parent_ends[3];
  UniqueFd child_ends[3];
  const StreamUse uses[3] = {options.input, options.output, options.error};
  for (int stream = 0; stream < 3; ++stream) {
    if (uses[stream] == StreamUse::null) {
      ::posix_spawn_file_actions_addopen(setup.actions(), stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
    } else if (uses[stream] == StreamUse::pipe) {
      auto pipe = make_pipe();
      if (!pipe) return failure(pipe.error());
      if (stream == 0) {
        child_ends[0] = std::move(pipe->read_end);
        parent_ends[0] = std::move(pipe->write_end);
      } else {
        child_ends[stream] = std::move(pipe->write_end);
        parent_ends[stream] = std::move(pipe->read_end);
      }
      ::posix_spawn_file_actions_adddup2(setup.actions(), child_ends[stream].get(), stream);
    }
  }
  if (options.working_folder) ::posix_spawn_file_actions_addchdir_np(setup.actions(), options.working_folder->c_str());
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (options.new_session) flags |= POSIX_SPAWN_SETSID;
  sigset_t no_signals;
  sigemptyset(&no_signals);
  sigset_t default_signals;
  sigfillset(&default_signals);
  ::posix_spawnattr_setsigmask(setup.attributes(), &no_signals);
  ::posix_spawnattr_setsigdefault(setup.attributes(), &default_signals);
  ::posix_spawnattr_setflags(setup.attributes(), flags);

  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = child_environment(options);
  std::vector<char*> argument_pointers = pointers_to(arguments);
  std::vector<char*> environment_pointers = pointers_to(environment);
  pid_t pid = -1;
  const int error = ::posix_spawnp(&pid, argv.front().c_str(), setup.actions(), setup.attributes(),
                                   argument_pointers.data(), environment_pointers.data());
  if (error != 0) return failure(system_error_text(error));
  return ChildProcess(pid, std::move(parent_ends[0]), std::move(parent_ends[1]), std::move(parent_ends[2]));
}

Result<int> ChildProcess::wait() {
  int status = 0;
  pid_t done = -1;
  do {
    done = ::waitpid(pid_, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return failure(system_error_text(errno));
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

Result<std::optional<int>> ChildProcess::try_wait() {
  int status = 0;
  pid_t done = -1;
  do {
    done = ::waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return failure(system_error_text(errno));
  if (done == 0) return std::optional<int>();
  if (WIFSIGNALED(status)) return std::optional<int>(128 + WTERMSIG(status));
  return std::optional<int>(WEXITSTATUS(status));
}

void ChildProcess::kill_now() { ::kill(pid_, SIGKILL); }

Result<ProcessOutput> run_process_capturing(const std::vector<std::string>& argv, const std::string& input_text,
                                            const SpawnOptions& options) {
  // A child that quits before reading its input must not kill us with SIGPIPE on the next write.
  static const bool sigpipe_ignored = [] { return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
  (void)sigpipe_ignored;
  SpawnOptions piped = options;
  piped.input = StreamUse::pipe;
  piped.output = StreamUse::pipe;
  piped.error = StreamUse::pipe;
  auto child = spawn_process(argv, piped);
  if (!child) return failure(child.error());

  ProcessOutput result;
  size_t fed = 0;
  if (input_text.empty()) child->input().reset();
  // One poll loop so that a child filling one pipe never blocks while we wait on another.
  while (child->input().valid() || child->output().valid() || child->error().valid()) {
    pollfd watched[3] = {{child->input().get(), POLLOUT, 0},
                         {child->output().get(), POLLIN, 0},
                         {child->error().get(), POLLIN, 0}};
    if (::poll(watched, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return failure(system_error_text(errno));
    }
    if (watched[0].revents != 0) {
      const ssize_t wrote = ::write(child->input().get(), input_text.data() + fed, input_text.size() - fed);
      if (wrote > 0) fed += static_cast<size_t>(wrote);
      if (wrote < 0 && errno != EINTR && errno != EAGAIN) fed = input_text.size();
      if (fed >= input_text.size()) child->input().reset();
    }
    UniqueFd* readers[2] = {&child->output(), &child->error()};
    std::string* sinks[2] = {&result.output, &result.error};
    for (int k = 0; k < 2; ++k) {
      if (watched[k + 1].revents == 0) continue;
      char buffer[8192];
      const ssize_t got = ::read(readers[k]->get(), buffer, sizeof buffer);
      if (got > 0) {
        sinks[k]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        readers[k]->reset();
      }
    }
  }
  auto code = child->wait();
  if (!code) return failure(code.error());
  result.exit_code = *code;
  return result;
}

}  // namespace lt::platform
