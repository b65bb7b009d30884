// Where a source's proxy pack lives: a name hashed from the source's identity, so an edited, replaced
// or re-resolved source simply has no pack until one is built again.
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "lt/app/media/media_sniff.hpp"
#include "lt/app/media/proxy_pack.hpp"
#include "lt/app/render/hashing.hpp"
#include "lt/platform/state_folders.hpp"
#include "lt/platform/system_error.hpp"

namespace lt::app::media {
namespace {

std::filesystem::path cache_base() {
  if (const char* named = std::getenv("LUMATROPE_CACHE_DIR"); named != nullptr) return named;
  if (auto data = platform::xdg_data_home()) return *data / "lumatrope";
  std::error_code error;
  return std::filesystem::temp_directory_path(error) / "lumatrope";
}

}  // namespace

Result<SourceIdentity> proxy_source_identity(const std::string& source) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(source, error);
  if (error) return failure(fmt::format("could not resolve {}: {}", source, error.message()));
  struct stat st {};
  if (::stat(canonical.c_str(), &st) != 0) {
    return failure(fmt::format("could not inspect {}: {}", canonical.string(), platform::system_error_text(errno)));
  }
  SourceIdentity identity;
  identity.path = path_text(canonical);
  identity.bytes = static_cast<uint64_t>(st.st_size);
  if (st.st_mtim.tv_sec >= 0) {
    identity.modified_ns =
        static_cast<Uint128>(st.st_mtim.tv_sec) * 1000000000u + static_cast<Uint128>(st.st_mtim.tv_nsec);
  }
  return identity;
}

uint64_t proxy_identity_hash(const SourceIdentity& identity) {
  render::SipHasher13 hasher;
  hasher.write(std::string_view(identity.path));
  hasher.write_u8(0xFF);
  hasher.write_u64_le(identity.bytes);
  hasher.write_u64_le(static_cast<uint64_t>(identity.modified_ns));
  hasher.write_u64_le(static_cast<uint64_t>(identity.modified_ns >> 64));
  return hasher.finish();
}

Result<std::filesystem::path> proxy_cache_dir(const std::string& source) {
  auto identity = proxy_source_identity(source);
  if (!identity) return failure(identity.error());
  return cache_base() / "proxies" / fmt::format("{:016x}.ltproxy", proxy_identity_hash(*identity));
}

Result<bool> remove_media_proxy(const std::string& source) {
  auto pack = proxy_cache_dir(source);
  if (!pack) return failure(pack.error());
  struct stat st {};
  if (::lstat(pack->c_str(), &st) != 0) return false;
  if (::unlink(pack->c_str()) != 0) {
    return failure(fmt::format("could not remove {}: {}", pack->string(), platform::system_error_text(errno)));
  }
  return true;
}

}  // namespace lt::app::media
