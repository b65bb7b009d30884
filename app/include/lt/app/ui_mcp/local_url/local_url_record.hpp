#pragma once
// The local URL's files in the preferences folder: the bearer token (mcp_http.token, 0600) and the
// record mcp_http.json of the last port and the user's per-client decisions under an installation identity.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "lt/units/json.hpp"

namespace lt::app {

enum class ClientDecision { allow, deny };
enum class ClientApproval { allowed, denied, pending };

inline constexpr size_t kOtherIdentitiesKept = 8;

struct LocalUrlRecord {
  std::optional<std::uint16_t> port;  // only a stored port from 1024 to 65535
  std::optional<std::string> identity;
  std::map<std::string, ClientDecision> clients;
  Json other = Json::object();
};

// An unreadable or unparsable file counts as an empty record.
[[nodiscard]] LocalUrlRecord read_local_url_record(const std::filesystem::path& preferences_folder);

// The clients and other identities a new endpoint starts with under `identity`: an identity change
// sets the old decisions aside (denies carry over, allows do not) and brings back the new one's.
void adopt_identity(LocalUrlRecord& record, const std::string& identity);

// Through a temp file and rename; failures are ignored.
void write_local_url_record(const std::filesystem::path& preferences_folder, std::uint16_t port,
                            const LocalUrlRecord& record);

[[nodiscard]] ClientApproval client_approval(const LocalUrlRecord& record, const std::string& client);

// The stored token when it is 64 hex digits, else a new one from the OS random source written 0600
// (kept in memory only without a preferences folder).
[[nodiscard]] Result<std::string> local_url_token(const std::optional<std::filesystem::path>& preferences_folder);

}  // namespace lt::app
