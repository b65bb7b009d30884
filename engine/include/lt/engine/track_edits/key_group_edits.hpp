#pragma once
// Key groups (a clip's `keyGroups`): keys of one clip tied together per property span so they move
// as one block; and thinning a run of keys within a tolerance.
//
//   position keys  5   10   15   21          group span 10..20 holds 10 and 15
//   move by -15:   the key at 5 stops it at -4  →  keys 5  6  11  21, span 6..16
//
// Edge cases: a new span that touches another group's span on that property is refused; a group's
// move is rounded half up and bounded by the clip's start and length, outside keys and other
// groups; groups with no key left are pruned; regrouping dissolves the groups the new spans touch.
// Simplifying refuses curved motion paths and runs of fewer than three keys; the list is always
// left sorted by frame, also when the simplifier removes nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/animation/simplify.hpp"
#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/engine/track_edits/sentence_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

using SelectedKeys = std::vector<std::pair<std::string, double>>;  // (property name, frame)

// Done with the new group's id.
[[nodiscard]] SentenceOutcome group_keyframes(Json& scene, std::string_view clip_id, const SelectedKeys& selection,
                                              std::size_t fewest);
[[nodiscard]] SentenceOutcome group_keyframes_two_or_more(Json& scene, std::string_view clip_id,
                                                          const SelectedKeys& selection);
// Done with the new group's id; `names` lists the groups dissolved first.
[[nodiscard]] SentenceOutcome regroup_keyframes(Json& scene, std::string_view clip_id, const SelectedKeys& selection,
                                                std::size_t fewest);
// The whole frames moved (0 when nothing moved).
double move_key_group(Json& scene, std::string_view clip_id, std::string_view group_id, double offset);
bool remove_key_group(Json& scene, std::string_view clip_id, std::string_view group_id);
// Removes the groups that hold no key; answers how many.
std::size_t prune_key_groups(Json& scene, std::string_view clip_id);
// (span property, frame) of every key the group holds.
[[nodiscard]] std::vector<std::pair<std::string, double>> keys_in_key_group(const Json& scene, std::string_view clip_id,
                                                                           std::string_view group_id);

struct SimplifyOutcome {
  EditOutcome outcome;
  std::string simplifier_message;  // the simplifier's own refusal, when it removed nothing
  SimplifyReport report;           // kept keys left out
  [[nodiscard]] std::string_view message() const {
    return simplifier_message.empty() ? outcome.message : std::string_view(simplifier_message);
  }
};
// Thins the keys in [first, last] (each bound optional).
[[nodiscard]] SimplifyOutcome simplify_property_keys(Json& scene, std::string_view clip_id, std::string_view name,
                                                     std::optional<double> first, std::optional<double> last,
                                                     SimplifyTolerance tolerance);

}  // namespace lt::engine
