#include "lt/units/json_fingerprint.hpp"

#include <fmt/format.h>

#include <cstdint>

namespace lt {

std::string json_fingerprint(const Json& value) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : compact_json_text(value)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace lt
