#pragma once
// Why a port or parameter link is refused. One enumeration for every wire operation; the names
// are what the command layer replies with, and the ordinals are stable.
#include <cstdint>
#include <optional>
#include <string_view>

namespace lt::engine {

enum class LinkRefusal : std::uint8_t {
  Type = 0,      // kinds do not fit, or a factor/offset is not finite, or a stored list is not a list
  Cycle = 1,     // the wire would close a loop, or a port chain runs deeper than 32
  Locked = 2,    // the clip's track, or an enclosing track, is locked
  Missing = 3,   // a clip, entry, port, catalogue row or link is not there
  Self = 4,      // both ends are the same or share an axis
  Unit = 5,      // degrees meet pixels
  Readonly = 6,  // the driven end is an in-port, or the parameter carries a status note
  Busy = 7,      // the driven path is driven already
  Axis = 8,      // a point or colour would drive one number
  Keyed = 9,     // a companion scale property has keyframes
};

[[nodiscard]] std::string_view link_refusal_kind_name(LinkRefusal kind);
// Exact, case-sensitive; none for any other text.
[[nodiscard]] std::optional<LinkRefusal> parse_link_refusal_kind(std::string_view name);

}  // namespace lt::engine
