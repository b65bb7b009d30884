#include "lt/engine/links/link_refusal.hpp"

#include <array>

namespace lt::engine {
namespace {

constexpr std::array<std::string_view, 10> kNames = {"Type", "Cycle",    "Locked", "Missing", "Self",
                                                     "Unit", "Readonly", "Busy",   "Axis",    "Keyed"};

}  // namespace

std::string_view link_refusal_kind_name(LinkRefusal kind) { return kNames.at(static_cast<std::size_t>(kind)); }

std::optional<LinkRefusal> parse_link_refusal_kind(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<LinkRefusal>(i);
  }
  return std::nullopt;
}

}  // namespace lt::engine
