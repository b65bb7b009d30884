#pragma once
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
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

using EffectParams = std::vector<std::pair<std::string, Json>>;

// Appends {"id", "cap", "on": true} with its first parameter values; answers the new id.
[[nodiscard]] EditOutcomeWithId add_effect_entry(Json& scene, std::string_view clip_id, std::string_view cap,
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
