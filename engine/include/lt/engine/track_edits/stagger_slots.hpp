#pragma once
// Putting a row into a slot of a text's Stagger card, and taking it out again. An own placement
// row (Position, Scale, Rotation, Opacity) moves the object's animation onto the text's relative
// row as offsets around where the text comes to rest, and moves it back on release.
//
//   own size keys 0 → 2 → 2 (rests at 2):   add "scale"  →  relative scale keys [0,0] [1,1] [1,1],
//                                                           static [1,1]; own size static 2, no keys
//   release "scale"                         →  own size keys 0, 2, 2 again; relative scale reset
//
// Edge cases: a row already in a slot, a wired row, a level that disagrees with the card's `by`,
// unlinked X and Y, a relative row with its own value and a rest at 0 all refuse before anything
// changes; a filled slot takes the place of one empty slot the card showed; a release refuses when
// the object was animated again since, or when a relative scale's X and Y differ.
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// `aspect`: the composition's width divided by its height. Done with the card's id.
[[nodiscard]] EditOutcomeWithId add_to_text_stagger(Json& scene, std::string_view clip_id, std::string_view row_name,
                                                     double aspect);
[[nodiscard]] EditOutcome release_stagger_row(Json& scene, std::string_view clip_id, std::string_view row_name,
                                              double aspect);

}  // namespace lt::engine
