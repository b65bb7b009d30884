#pragma once
// Where a text stagger starts: first part, last, middle, both ends, a random order or a given part.
#include <cstdint>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

enum class StaggerFromKind : std::uint8_t { Forward = 0, Reverse = 1, Centre = 2, Edges = 3, Random = 4, Index = 5 };

struct StaggerFrom {
  StaggerFromKind kind = StaggerFromKind::Forward;
  std::uint32_t parameter = 0;  // the seed for Random, the part for Index

  friend bool operator==(const StaggerFrom&, const StaggerFrom&) = default;
};

[[nodiscard]] DesignResult<StaggerFrom> parse_stagger_from(const Json& value, std::string_view key);
// The name the Stagger card stores: forward, reverse, centre, edges, random, index.
[[nodiscard]] std::string_view stagger_order_name(StaggerFromKind kind);
[[nodiscard]] DesignRefusal refuse_stagger(std::string_view key, std::string_view message);

}  // namespace lt::units
