#pragma once
// Bins (a flat tree of named folders in the project's `bins`, each naming its parent), the
// lookups of a composition's name and bin, and the project's tool defaults.
//
// Edge cases: a bin is empty only when no bin, composition or media item names it; removing
// takes every element with that id; a name is trimmed, checked like every display name, and must
// differ from its siblings' names ("Bin" for a sibling without a text name).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome remove_bin(Json& project, std::string_view bin_id);
[[nodiscard]] EditOutcome rename_bin(Json& project, std::string_view bin_id, std::string_view name);

// A media item's bins in first-occurrence order; none stands for the top level.
using MediaBinEntry = std::optional<std::string>;
[[nodiscard]] std::vector<MediaBinEntry> media_bins(const Json& project, std::string_view media_id);
// True when the bin is the candidate or lies inside it; a loop of parents answers false.
[[nodiscard]] bool bin_is_within(const Json& project, std::string_view bin_id, std::string_view ancestor_id);

[[nodiscard]] std::optional<std::string> composition_bin(const Json& project, std::string_view composition_id);
[[nodiscard]] std::optional<std::string> composition_name(const Json& project, std::string_view composition_id);

[[nodiscard]] std::optional<Json> tool_default(const Json& project, std::string_view key);
[[nodiscard]] std::vector<std::string> tool_default_keys(const Json& project);

// Unicode White_Space trimmed from both ends of UTF-8 text.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

}  // namespace lt::engine
