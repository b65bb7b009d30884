#pragma once
// Legible entry ids ("e_" prefix "_" cap slug "_" clip id, as in e_tr_placement_clip_3) and the
// ids of the right-hand piece of a cut clip.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

struct IdMigrationCounts {
  std::uint64_t renamed = 0;            // entries whose id was replaced
  std::uint64_t keysRewritten = 0;      // property-key references carried to a new entry id
  std::uint64_t promotedRewritten = 0;  // of those, the ones in `promoted` lists
  std::uint64_t alreadyLegible = 0;     // entries that already had their legible id
  std::uint64_t disambiguated = 0;      // "_2", "_3" … steps taken to keep a new id unique
};

using EntryRenames = std::vector<std::pair<std::string, std::string>>;  // (old id, new id)

// The legible id of an entry of that cap in the named container of the clip.
[[nodiscard]] std::string legible_entry_id(std::string_view container, std::string_view cap, std::string_view clip_id);

// Rewrites the clip's entry ids (and those of the clips on its own `tracks`) into the legible form,
// carrying every property key along. A new id never equals an id another entry of the clip keeps.
void canonicalize_entry_ids(Json& clip, IdMigrationCounts& counts);

// Renames the entries and every property-key reference in the clip that names an old id.
void rewrite_entry_references(Json& clip, const EntryRenames& renames, IdMigrationCounts& counts);

// A copy of a scene, scene holder or project with every clip's entry ids canonicalized.
[[nodiscard]] std::pair<Json, IdMigrationCounts> migrate_entry_ids(const Json& value);

// B_b, B_c, B_d, B_e, then B_split2, B_split3 …: the first not in use.
[[nodiscard]] std::string split_clip_id(std::string_view base, const std::set<std::string>& in_use);

}  // namespace lt::engine
