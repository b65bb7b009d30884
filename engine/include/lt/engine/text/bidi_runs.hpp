#pragma once
// Directional runs of one line of text, in display order, for shaping each run in its own direction.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lt::engine {

// Byte range [start, end) of the UTF-8 text; right_to_left when the run's embedding level is odd.
struct TextRun {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool right_to_left = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of one line in display order. Left-to-right text without right-to-left letters or
// directional controls is one run without analysis; otherwise the bidirectional analysis runs and its
// answer must tile the text exactly on character boundaries. nullopt when it fails or does not tile.
// An empty text gives an empty list.
[[nodiscard]] std::optional<std::vector<TextRun>> text_direction_runs(std::string_view text, bool right_to_left);

// Whether runs, sorted by start, cover the text exactly: contiguous from 0 to its length, each
// non-empty, every boundary on a character boundary.
[[nodiscard]] bool runs_tile_text(std::string_view text, const std::vector<TextRun>& runs);

// The bidirectional analysis itself: maximal level runs in display order, or nullopt.
[[nodiscard]] std::optional<std::vector<TextRun>> itemize_bidi_runs(std::string_view text, bool right_to_left);

inline constexpr std::uint64_t kNoCharacterStart = ~std::uint64_t{0};

// One entry per UTF-16 unit plus one: the byte offset of the character starting at that unit,
// kNoCharacterStart for the second unit of a surrogate pair; the last entry is the byte length.
// An empty text gives a single kNoCharacterStart entry. Invalid UTF-8 gives an empty table.
[[nodiscard]] std::vector<std::uint64_t> utf16_byte_offsets(std::string_view text);

// Whether a character calls for bidirectional analysis (right-to-left scripts and directional controls).
[[nodiscard]] bool needs_bidi_analysis(char32_t c);

}  // namespace lt::engine
