#pragma once
// Document edits: effects and entries. Each section below is one group of operations.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
// The effects chain of a clip (`containers.effects.entries`) and the promoted/lowered flags of
// parameters. Entries carry no values: an entry's parameters live in `properties` under
// fx.<entryId>.<param>. The Stagger entry (cap "stagger") always stands first in the chain.
//
//   chain before add "blur":   [stagger] [glow]
//   chain after:               [stagger] [glow] [blur]         id e_fx_blur_<clip id>
//   move glow by +1:           [stagger] [blur] [glow]
//
// Edge cases: a second entry of one cap gets "_2", "_3" …; the cap "effects.blur" names the same id
// as "blur"; moving onto or past the Stagger, or moving the Stagger, refuses; a step that stays
// put answers "already at the end of the chain". Every refusal leaves the clip as it was.
namespace lt::engine {

using EffectParams = std::vector<std::pair<std::string, Json>>;

// Appends {"id", "cap", "on": true} with its first parameter values; answers the new id.
[[nodiscard]] EditOutcome add_effect_entry(Json& scene, std::string_view clip_id, std::string_view cap,
                                           const EffectParams& params);
// Removes the entry and its properties, promoted/lowered mentions and links from or to it.
[[nodiscard]] EditOutcome remove_effect_entry(Json& scene, std::string_view clip_id, std::string_view entry_id);
// Moves the entry by `step` places along the chain, clamped to its ends.
[[nodiscard]] EditOutcome move_effect_entry(Json& scene, std::string_view clip_id, std::string_view entry_id,
                                            std::int32_t step);
// Promotes (true) or lowers (false) one parameter of any container; with a value, promoting also
// adds the property when the clip has none under the key.
[[nodiscard]] EditOutcome set_param_promoted(Json& scene, std::string_view clip_id, std::string_view key, bool promote,
                                             const std::optional<Json>& value = std::nullopt);

// The id an effect entry of that cap gets on the clip (e_fx_<cap part>_<clip id>, then _2, _3 …).
[[nodiscard]] std::string new_effect_entry_id(const Json& clip, std::string_view cap);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Legible entry ids ("e_" prefix "_" cap slug "_" clip id, as in e_tr_placement_clip_3) and the
// ids of the right-hand piece of a cut clip.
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

// ------------------------------------------------------------------------------------------------
// The container entries every object of a kind is expected to carry, with their default
// parameters, and the pass that completes older clips with what they lack.
namespace lt::engine {

struct DefaultEntrySpec {
  std::string cap;
  std::string idStem;
  std::string container;  // "transform" or "source"
  std::vector<std::pair<std::string, Json>> params;
};

// For "group", "nestedTimeline", "text" and "shape" (exact); empty for any other kind.
[[nodiscard]] std::vector<DefaultEntrySpec> default_entries_for_kind(std::string_view kind);

// Adds the missing default entries and properties to the clip and to the clips on its own tracks;
// answers how many entries and properties were added. Nothing present is changed.
std::uint64_t seed_clip_defaults(Json& clip);

// Seeds every clip of a scene, of a holder's `scene`, or of every composition of a project.
std::uint64_t seed_document_defaults(Json& document);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Handing a parameter of the Controls panel up to whatever contains the object (its `raisedUp`
// list), or taking it back. Any key text is accepted.
namespace lt::engine {

[[nodiscard]] EditOutcome set_param_raised(Json& scene, std::string_view clip_id, std::string_view key, bool raise);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Property keys "<prefix>.<entryId>.<param>" (prefix tr, src or fx; the param is everything after
// the second dot) and the short parameter names that stand for them on a JSON clip.
//
// Placement short names map to the clip's first transform entry whatever its cap; text short names
// map to the first source entry of their cap, and only when the clip stores that key.
namespace lt::engine {

struct ShortParamName {
  std::string_view name;
  std::string_view cap;  // empty for the placement names
  std::string_view param;
};

// The short name's row, compared exactly; none for any other name.
[[nodiscard]] const ShortParamName* placement_short_name(std::string_view name);
[[nodiscard]] const ShortParamName* text_short_name(std::string_view name);
// The eight text short names, in their table order.
[[nodiscard]] std::span<const ShortParamName> text_short_names();

// The key a short name or design key stands for on the clip, or the name unchanged.
[[nodiscard]] std::string clip_param_key(const Json& clip, std::string_view name);
// (centerX key, centerY key) when the clip stores its centre as two axes.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> clip_center_pair_keys(const Json& clip);
// Sets src.<entryId>.<param> to {"keyframes": [], "static": value}.
void store_source_static(Json& properties, std::string_view entry_id, std::string_view param, Json value);
// The key with its entry id renamed by the first matching pair; none without a match or two dots.
[[nodiscard]] std::optional<std::string> rename_key_entry(
    std::string_view key, const std::vector<std::pair<std::string, std::string>>& renames);

// A property key split at its first two dots.
struct SplitKey {
  std::string_view prefix;
  std::string_view entry_id;
  std::string_view param;
};
[[nodiscard]] std::optional<SplitKey> split_property_key(std::string_view key);
// "transform", "source" or "effects" for the prefixes tr, src and fx.
[[nodiscard]] std::optional<std::string_view> container_of_prefix(std::string_view prefix);

}  // namespace lt::engine
