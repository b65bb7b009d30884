#pragma once
// The "did you mean" suggestion for a name that does not exist.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace lt::units {

// The fewest single-character insertions, deletions and substitutions between two UTF-8 texts; a
// character of several bytes counts once.
[[nodiscard]] std::size_t edit_distance(std::string_view a, std::string_view b);

// The candidate nearest to the text, both lowered in ASCII; the first of equally near candidates.
// Given only when its distance is at most max(2, its length in bytes / 3).
[[nodiscard]] std::optional<std::string_view> closest_name(std::string_view text,
                                                           std::span<const std::string_view> candidates);

}  // namespace lt::units
