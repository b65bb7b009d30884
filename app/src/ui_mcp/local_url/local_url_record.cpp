#include "lt/app/ui_mcp/local_url/local_url_record.hpp"

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace fs = std::filesystem;
namespace {

std::map<std::string, ClientDecision> read_clients(const Json& clients) {
  std::map<std::string, ClientDecision> out;
  if (!clients.is_object()) return out;
  for (const auto& [name, value] : clients.items()) {
    if (value.is_string()) out[name] = value == "allow" ? ClientDecision::allow : ClientDecision::deny;
  }
  return out;
}

Json clients_json(const std::map<std::string, ClientDecision>& clients) {
  Json out = Json::object();
  for (const auto& [name, decision] : clients) out[name] = decision == ClientDecision::allow ? "allow" : "deny";
  return out;
}

// A private file stays private even when an earlier copy was readable by others: the replacement
// keeps the old file's bits, so they are narrowed first.
Result<void> replace_private_file(const fs::path& target, std::string_view bytes) {
  ::chmod(target.c_str(), 0600);
  return platform::replace_file_contents(target, bytes, 0600);
}

bool is_hex_token(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

LocalUrlRecord read_local_url_record(const fs::path& preferences_folder) {
  LocalUrlRecord record;
  auto text = platform::read_utf8_file(preferences_folder / "mcp_http.json");
  if (!text) return record;
  auto parsed = parse_json(*text);
  if (!parsed || !parsed->is_object()) return record;
  if (const Json* port = json_at_pointer(*parsed, "/port");
      port != nullptr && port->is_number_integer() && *port >= 1024 && *port <= 65535) {
    record.port = port->get<std::uint16_t>();
  }
  if (const Json* identity = json_at_pointer(*parsed, "/identity"); identity != nullptr && identity->is_string()) {
    record.identity = identity->get<std::string>();
  }
  if (const Json* clients = json_at_pointer(*parsed, "/clients")) record.clients = read_clients(*clients);
  if (const Json* other = json_at_pointer(*parsed, "/other"); other != nullptr && other->is_object()) {
    record.other = *other;
  }
  return record;
}

void adopt_identity(LocalUrlRecord& record, const std::string& identity) {
  if (record.identity && *record.identity != identity) {
    std::map<std::string, ClientDecision> clients;
    if (record.other.contains(identity)) {
      clients = read_clients(record.other[identity]);
      record.other.erase(identity);
    }
    for (const auto& [name, decision] : record.clients) {
      if (decision == ClientDecision::deny) clients.emplace(name, ClientDecision::deny);
    }
    // Replaced where it stands when present, else added last: ordered_json keeps both behaviours.
    record.other[*record.identity] = clients_json(record.clients);
    record.clients = std::move(clients);
  }
  while (record.other.size() > kOtherIdentitiesKept) record.other.erase(record.other.begin());
  record.identity = identity;
}

void write_local_url_record(const fs::path& preferences_folder, std::uint16_t port, const LocalUrlRecord& record) {
  Json out = Json::object();
  out["port"] = port;
  out["identity"] = record.identity.value_or("");
  out["clients"] = clients_json(record.clients);
  out["other"] = record.other;
  std::error_code error;
  fs::create_directories(preferences_folder, error);
  (void)replace_private_file(preferences_folder / "mcp_http.json", pretty_json_text(out) + "\n");
}

ClientApproval client_approval(const LocalUrlRecord& record, const std::string& client) {
  const auto found = record.clients.find(client);
  if (found == record.clients.end()) return ClientApproval::pending;
  return found->second == ClientDecision::allow ? ClientApproval::allowed : ClientApproval::denied;
}

Result<std::string> local_url_token(const std::optional<fs::path>& preferences_folder) {
  if (preferences_folder) {
    if (auto stored = platform::read_utf8_file(*preferences_folder / "mcp_http.token")) {
      std::string_view text = *stored;
      while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
      while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
      if (is_hex_token(text)) return std::string(text);
    }
  }
  if (sodium_init() < 0) return failure("no random source");
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[65];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  std::string token(hex, 64);
  if (preferences_folder) {
    std::error_code error;
    fs::create_directories(*preferences_folder, error);
    if (error) return failure(error.message());
    auto written = replace_private_file(*preferences_folder / "mcp_http.token", token + "\n");
    if (!written) return failure(written.error());
  }
  return token;
}

}  // namespace lt::app
