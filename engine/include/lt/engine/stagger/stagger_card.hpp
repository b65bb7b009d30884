#pragma once
// A text clip's Stagger card: an effects entry with cap "stagger" that plays the text's parts one
// after another. Reading takes defaults for bad members; only a wrong cap or a non-text id makes
// an entry no card.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

enum class StaggerBy : std::uint8_t { Character = 0, Word = 1, Line = 2, All = 3 };
enum class StaggerOrder : std::uint8_t { Forward = 0, Reverse = 1, Centre = 2, Edges = 3, Random = 4, Index = 5 };

struct StaggerCard {
  std::string id;
  bool on = true;
  StaggerBy by = StaggerBy::Word;
  StaggerOrder order = StaggerOrder::Forward;
  double amount = 3.0;  // frames between parts ("each") or first to last ("total")
  bool total = false;
  std::uint32_t seed = 1;
  std::optional<std::array<double, 4>> ease;
  std::uint32_t index = 0;
  std::vector<std::string> connected;  // property keys in slot order
  std::uint32_t empty_slots = 1;       // 1..8
};

[[nodiscard]] std::optional<StaggerCard> read_stagger_card(const Json& entry);
// The first card among the clip's "/containers/effects/entries".
[[nodiscard]] std::optional<StaggerCard> find_stagger_entry(const Json& clip);

[[nodiscard]] std::string_view stagger_by_name(StaggerBy by);
[[nodiscard]] std::string_view stagger_order_name(StaggerOrder order);
[[nodiscard]] std::string_view stagger_mode_name(bool total);
// Exact names only; callers refuse what these do not know.
[[nodiscard]] std::optional<StaggerBy> parse_stagger_by(std::string_view name);
[[nodiscard]] std::optional<StaggerOrder> parse_stagger_order(std::string_view name);

// "by word · 3f apart · forward".
[[nodiscard]] std::string stagger_summary(const StaggerCard& card);
[[nodiscard]] bool stagger_card_active(const StaggerCard& card);
[[nodiscard]] bool stagger_card_connects(const StaggerCard& card, std::string_view key);

// "Character", "Word" or "Line"; levels beyond Line have no label.
[[nodiscard]] std::string_view level_label(StaggerBy level);
// Level of the text's relative rows of a JSON clip (see the read-clip form in stagger_rows.hpp):
// the static text of the "text.relative" entry's "level" property; word unless it is
// "character" or "line".
[[nodiscard]] StaggerBy relative_rows_level(const Json& clip);

}  // namespace lt::engine
