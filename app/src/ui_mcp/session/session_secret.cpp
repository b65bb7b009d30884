// The listener's secret keeps other local users and stray programs from driving the editor: only a
// process that can read our private folder learns it.
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/private_temp.hpp"

namespace lt::app {
namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kSecretHexLength = kSecretBytes * 2;

bool is_secret_text(std::string_view text) {
  if (text.size() != kSecretHexLength) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::filesystem::path session_secret_path(const std::filesystem::path& session_file) {
  return std::filesystem::path(session_file).replace_extension(".secret");
}

std::optional<std::string> create_session_secret(const std::filesystem::path& session_file) {
  if (sodium_init() < 0) return std::nullopt;
  unsigned char bytes[kSecretBytes];
  randombytes_buf(bytes, sizeof bytes);
  char hex[kSecretHexLength + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  sodium_memzero(bytes, sizeof bytes);
  const std::string secret(hex, kSecretHexLength);
  sodium_memzero(hex, sizeof hex);
  const auto path = session_secret_path(session_file);
  auto fd = platform::open_private_file(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (!fd) return std::nullopt;
  if (::fchmod(fd->get(), 0600) != 0) return std::nullopt;
  if (!platform::write_all(fd->get(), secret)) return std::nullopt;
  return secret;
}

std::optional<std::string> read_session_secret(const std::filesystem::path& session_file) {
  auto fd = platform::open_private_file(session_secret_path(session_file), O_RDONLY);
  if (!fd) return std::nullopt;
  char buffer[kSecretHexLength + 1];
  const ssize_t got = ::read(fd->get(), buffer, sizeof buffer);
  if (got != static_cast<ssize_t>(kSecretHexLength)) return std::nullopt;
  std::string secret(buffer, kSecretHexLength);
  if (!is_secret_text(secret)) return std::nullopt;
  return secret;
}

bool session_secret_matches(std::string_view received, std::string_view secret) {
  if (received.size() != kSecretHexLength || secret.size() != kSecretHexLength) return false;
  return sodium_memcmp(received.data(), secret.data(), kSecretHexLength) == 0;
}

}  // namespace lt::app
