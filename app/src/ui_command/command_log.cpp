#include "lt/app/ui_command/command_log.hpp"

#include <array>
#include <deque>
#include <mutex>

#include "lt/app/host/dev_console.hpp"

namespace lt::app {
namespace {

std::mutex log_lock;
std::deque<CommandLogEntry> log_entries;

// Lower-cased, with '_' and '-' dropped, a member name containing one of these carries a secret.
constexpr std::array<std::string_view, 7> kSecretWords = {"token",  "secret",        "password",  "passwd",
                                                          "apikey", "authorization", "credential"};

bool names_a_secret(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (c == '_' || c == '-') continue;
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  for (std::string_view word : kSecretWords) {
    if (folded.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

Json redact_secret_members(const Json& args) {
  if (args.is_array()) {
    Json copy = Json::array();
    for (const Json& element : args) copy.push_back(redact_secret_members(element));
    return copy;
  }
  if (!args.is_object()) return args;
  Json copy = Json::object();
  for (auto it = args.begin(); it != args.end(); ++it) {
    copy[it.key()] = names_a_secret(it.key()) ? Json("[redacted]") : redact_secret_members(it.value());
  }
  return copy;
}

void log_command_run(std::string_view id, const Json& args, bool changed, std::string_view reply) {
  if (command_recording_paused()) return;
  CommandLogEntry entry{std::string(id), redact_secret_members(args), changed, std::string(reply)};
  std::lock_guard guard(log_lock);
  if (log_entries.size() == kCommandLogLimit) log_entries.pop_front();
  log_entries.push_back(std::move(entry));
}

std::vector<CommandLogEntry> command_log_entries() {
  std::lock_guard guard(log_lock);
  return {log_entries.begin(), log_entries.end()};
}

void clear_command_log() {
  std::lock_guard guard(log_lock);
  log_entries.clear();
}

}  // namespace lt::app
