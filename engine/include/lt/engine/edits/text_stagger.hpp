#pragma once
// A text's Stagger: one effects entry with cap "stagger", always first in the chain, whose card
// settings are members of the entry and whose `connected` slots name what it plays part by part.
//
//   chain before:  [blur]             add_text_stagger →  [stagger] [blur]
//   entry:         {"id", "cap": "stagger", "on": true, "by": "word", "order": "forward",
//                   "amount": 3.0, "amountMode": "each", "seed": 1, "connected": []}
//
// Edge cases: one Stagger per text; "gap" and "mode" are the card's words for `amount` and
// `amountMode`; whole numbers given as floats are stored as integers; "center" is not an order;
// setting `by` while a slot drives a relative or transform row moves the text's relative level too;
// a setting given to a text without a Stagger creates the Stagger first (and answers done).
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcomeWithId add_text_stagger(Json& scene, std::string_view clip_id);
[[nodiscard]] EditOutcome remove_text_stagger(Json& scene, std::string_view clip_id);
[[nodiscard]] EditOutcome set_stagger_param(Json& scene, std::string_view clip_id, std::string_view name,
                                            const Json& value);

// The id of the text's Stagger entry, adding it with the card defaults at the top when missing;
// `changed` only when it added the entry.
[[nodiscard]] EditOutcomeWithId ensure_stagger_card(Json& scene, std::string_view clip_id);

}  // namespace lt::engine
