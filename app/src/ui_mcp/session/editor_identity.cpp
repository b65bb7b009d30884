#include "lt/app/ui_mcp/session/editor_identity.hpp"

#include <charconv>
#include <limits>

#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {

template <class Number>
std::optional<Number> read_unsigned(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Json member_or_null(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? Json(nullptr) : *found;
}

// Objects compare member by member whatever their order.
bool same_value(const Json& a, const Json& b) {
  return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

}  // namespace

std::optional<PidFile> read_pid_file(const std::filesystem::path& path) {
  auto text = platform::read_utf8_file(path);
  if (!text) return std::nullopt;
  const std::string_view all = *text;
  const auto first_end = all.find('\n');
  auto pid = read_unsigned<std::uint32_t>(all.substr(0, first_end));
  if (!pid) return std::nullopt;
  PidFile file{*pid, std::nullopt};
  if (first_end != std::string_view::npos) {
    const std::string_view rest = all.substr(first_end + 1);
    file.port = read_unsigned<std::uint16_t>(rest.substr(0, rest.find('\n')));
  }
  return file;
}

std::optional<std::string> session_instance_line(const std::filesystem::path& path) {
  auto text = platform::read_utf8_file(path);
  if (!text) return std::nullopt;
  const auto first = text->find('\n');
  const auto second = first == std::string::npos ? first : text->find('\n', first + 1);
  if (second == std::string::npos) return std::nullopt;
  std::string line = text->substr(second + 1);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) return std::nullopt;
  return line;
}

bool identity_matches(const Json& identity, const std::optional<std::string>& executable,
                      const std::optional<std::string>& channel, const Json& build) {
  if (member_or_null(identity, "ready") != Json(true)) return false;
  const Json protocol = member_or_null(identity, "protocol");
  if (!protocol.is_string() || protocol.get<std::string>() != kAgentProtocolVersion) return false;
  const Json their_channel = member_or_null(identity, "channel");
  if (their_channel.is_string() ? their_channel.get<std::string>() != channel.value_or("\x01") || !channel
                                : channel.has_value()) {
    return false;
  }
  const Json their_executable = member_or_null(identity, "executable");
  if (their_executable.is_string() ? !executable || their_executable.get<std::string>() != *executable
                                   : executable.has_value()) {
    return false;
  }
  if (!same_value(member_or_null(identity, "build"), build)) return false;
  const Json instance = member_or_null(identity, "instance");
  return instance.is_string() && !instance.get<std::string>().empty();
}

}  // namespace lt::app
