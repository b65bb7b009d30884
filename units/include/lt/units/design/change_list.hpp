#pragma once
// What changed between two design snapshots of a composition's objects: one entry per created
// object, removed object and changed design value, capped at 400 entries. Float noise is not a change.
#include <map>
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::units {

// Object id -> that object's design values ("$name", "$time", design keys, "keyframes.<key>" ...),
// sorted by id in byte order.
using DesignSnapshot = std::map<std::string, Json>;
// Design key name -> unit text from the design key schema.
using DesignUnitMap = std::map<std::string, std::string, std::less<>>;

inline constexpr std::size_t kMaxDesignChanges = 400;

struct DesignChanges {
  std::vector<Json> entries;  // {object, key, before, after[, unit]}
  bool truncated = false;
};

[[nodiscard]] DesignUnitMap design_unit_map();

// Numbers equal within (max(|a|, |b|) + 1) * 1e-5; arrays by index; objects by name whatever the
// member order; other kinds exactly; different kinds never.
[[nodiscard]] bool json_approx_equal(const Json& a, const Json& b);

// Objects in the order: the given ids, then the before snapshot's other ids, then the after's.
[[nodiscard]] DesignChanges list_design_changes(const DesignSnapshot& before, const DesignSnapshot& after,
                                                const std::vector<std::string>& ids);

// {list, count[, truncated: true]}.
[[nodiscard]] Json design_changes_json(const DesignSnapshot& before, const DesignSnapshot& after,
                                       const std::vector<std::string>& ids);

}  // namespace lt::units
