#pragma once
// A text cut into parts by its Stagger card, the parts ordered, and every part and character
// given its delay in frames. Characters are Unicode scalar values, not bytes. Pure.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/stagger/stagger_card.hpp"

namespace lt::engine {

struct StaggerPart {
  std::size_t index = 0;
  std::size_t first = 0;  // character indices, inclusive
  std::size_t last = 0;
  friend bool operator==(const StaggerPart&, const StaggerPart&) = default;
};

struct StaggerParts {
  std::vector<StaggerPart> parts;
  std::vector<std::optional<std::size_t>> part_of_char;  // none for separators
};

struct StaggerTiming {
  std::vector<double> char_delays;
  std::vector<double> part_delays;
  std::vector<std::uint32_t> part_steps;
  std::vector<StaggerPart> parts;
  std::vector<std::optional<std::size_t>> part_of_char;
};

struct StaggerTextAnimator {
  double delay = 0.0;
  std::uint8_t order = 0;
  std::uint8_t delay_type = 0;
  std::uint8_t status = 0;  // 0 plain animator, 1 whole text as one part, 2 anything else
};

// Invalid UTF-8 bytes count as one character each.
[[nodiscard]] std::vector<char32_t> text_scalars(std::string_view text);
[[nodiscard]] StaggerParts stagger_parts(std::string_view text, StaggerBy by);
// Steps per part; the index order answers forward here (stagger_delays applies the distance).
[[nodiscard]] std::vector<std::uint32_t> stagger_order_steps(std::size_t count, StaggerOrder order, std::uint32_t seed);
[[nodiscard]] StaggerTiming stagger_delays(std::string_view text, const StaggerCard& card);
// Each part's (start, end) as fractions of the text.
[[nodiscard]] std::vector<std::pair<double, double>> stagger_part_ranges(std::string_view text, StaggerBy by);
// (index, value) at every index where a run of equal values begins.
[[nodiscard]] std::vector<std::pair<std::size_t, double>> value_run_starts(const std::vector<double>& values);
[[nodiscard]] StaggerTextAnimator stagger_text_animator(const StaggerCard& card);

}  // namespace lt::engine
